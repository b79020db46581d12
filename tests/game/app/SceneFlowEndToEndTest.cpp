// SPDX-License-Identifier: MIT
#include "engine/platform/Input.h"
#include "engine/random/Random.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameScenes.h"
#include "game/app/InputManager.h"
#include "game/app/LevelPanel.h"
#include "game/app/PlayButton.h"
#include "game/app/SceneController.h"
#include "game/board/Board.h"
#include "game/board/IBoardItem.h"
#include "game/core/EventManager.h"
#include "game/meta/SaveManager.h"
#include "game/turn/LevelManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/Pixels.h"
#include "support/SavedUserData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace gf::test {
namespace {

namespace fs = std::filesystem;

constexpr Vector2Int kScreen{540, 960};

// The whole game from its start scene on a fresh data folder, drawn by the software renderer, with the
// player's taps and keys fed in as the event pump would.
class SceneFlowEndToEndTest : public EngineFixture {
protected:
    SceneFlowEndToEndTest()
        : dataDir(fs::temp_directory_path() / ("gleamfall-flow-" + std::to_string(::getpid()))) {
        fs::create_directories(dataDir);
        Paths::SetDataDirectory(dataDir.string());
        Screen::SetSize(kScreen);
        Random::Global().InitState(7);
        engine.SetScenes(GameScenes());
        engine.pollEvents = [this] {
            input.BeginFrame();
            for (const auto& feed : _next) feed(input);
            _next.clear();
        };
        engine.LoadSceneImmediately(kStartScene);
        engine.RunFrame();
    }
    ~SceneFlowEndToEndTest() override {
        engine.DestroyAllObjects();
        Screen::SetSize({0, 0});
        Paths::SetDataDirectory("");
        fs::remove_all(dataDir);
    }

    void Press(Key key) {
        _next.push_back([key](Input& in) { in.PushKey(key); });
        engine.RunFrame();
    }
    void Tap() {
        _next.push_back([](Input& in) {
            in.PushPointer(PointerPhase::Down, {270.f, 480.f});
            in.PushPointer(PointerPhase::Up, {270.f, 480.f});
        });
        engine.RunFrame();
    }
    // A tap on the named node of the screen, where it shows.
    void TapNode(const std::string& name) {
        GameObject* node = engine.Find(name);
        ASSERT_NE(node, nullptr) << name;
        TapAt(node->GetComponent<RectTransform>());
    }
    void TapAt(const RectTransform* node) {
        engine.RunFrame();  // laid out
        const RectF r = node->screenRect();
        const Vector2 at{r.x + r.w / 2, r.y + r.h / 2};
        _next.push_back([at](Input& in) {
            in.PushPointer(PointerPhase::Down, at);
            in.PushPointer(PointerPhase::Up, at);
        });
        engine.RunFrame();
    }
    // A tap on the menu's level button unless its card is open, then one on the card's play button.
    void TapPlay() {
        if (!engine.FindObjectOfType<PlayButton>()) {
            const LevelPanel* panel = engine.FindObjectOfType<LevelPanel>();
            TapAt(panel->_openLevelPanelButton->gameObject()->GetComponent<RectTransform>());
        }
        TapAt(engine.FindObjectOfType<PlayButton>()->rectTransform());
    }
    // Spends every move left and waits for the no-moves panel.
    bool RunOutOfMoves() {
        EventManager::Instance()->Broadcast<GameEvents::OnMoveCountChanged>(
            -LevelManager::Instance()->moveCount());
        return RunUntil([this] { return engine.Find("NoMovesLeftPanel") != nullptr; }, 10.0);
    }
    // Runs frames until `done` holds, for at most `seconds`; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = clock->Now() + seconds;
        while (!done() && clock->Now() < until) engine.RunFrame();
        return done();
    }
    // The entrance has played and the player may move.
    bool LevelOpen() {
        const LevelManager* level = LevelManager::Instance();
        const InputManager* pointer = engine.FindObjectOfType<InputManager>();
        return level && level->isInitialized() && pointer && pointer->playerInputLockCount() == 0;
    }
    int ItemsOnBoard(int id) {
        const Board& board = *LevelManager::Instance()->boards().front();
        int count = 0;
        for (int x = 0; x < board.Width(); ++x) {
            for (int y = 0; y < board.Height(); ++y) {
                const IBoardItem* item = board.Cells.At(x, y).BoardItem();
                count += item && item->ItemID() == id;
            }
        }
        return count;
    }
    UserData Saved() const { return SavedUserDataIn((dataDir / "UserData.json").string()); }

    fs::path dataDir;
    Input input;
    SoftwareRenderer renderer{kScreen};
    SceneRenderer scene{renderer};

private:
    std::vector<std::function<void(Input&)>> _next;
};

TEST_F(SceneFlowEndToEndTest, MenuLevelWinMenuLevelLossMenu) {
    LogCapture log;
    ASSERT_EQ(engine.activeScene(), kMenuScene);
    RunUntil([] { return false; }, 2.0);
    EXPECT_EQ(engine.activeScene(), kMenuScene) << "the menu waits for the player";

    // A booster picked in the menu, then Return: level 1 opens with it on the board.
    EventManager::Instance()->Broadcast<GameEvents::OnBoosterUsed>(100);
    Press(Key::Return);
    ASSERT_EQ(engine.activeScene(), kGameScene);
    ASSERT_TRUE(RunUntil([this] { return LevelOpen(); }, 10.0));
    EXPECT_EQ(LevelManager::Instance()->levelNumber, 1);
    EXPECT_EQ(ItemsOnBoard(100), 1) << "the picked TNT, placed after the entrance";
    EXPECT_EQ(Saved().BoosterAmounts.at(100).boosterAmount, 0) << "charged on entry";

    // The level on screen: the dark bars, the board's bright pieces, the meadow below the board.
    scene.Draw(engine);
    SurfacePtr shot = ToArgb(SDL_DuplicateSurface(renderer.surface()));
    ASSERT_TRUE(shot);
    const Rgba bar = PixelAt(*shot, 270, 20);
    EXPECT_LT(std::max({bar.r, bar.g, bar.b}), 110) << "the top bar is dark: " << bar;
    const Rgba ground = PixelAt(*shot, 270, 870);
    EXPECT_TRUE(ground.g > ground.r && ground.g > ground.b)
        << "the meadow's grass between the board and the bottom bar: " << ground;
    const Rgba bottomBar = PixelAt(*shot, 270, 945);
    EXPECT_LT(std::max({bottomBar.r, bottomBar.g, bottomBar.b}), 110)
        << "the bottom bar is dark: " << bottomBar;
    int vivid = 0;
    for (int y = 300; y < 700; ++y) {
        for (int x = 60; x < 480; ++x) {
            const Rgba p = PixelAt(*shot, x, y);
            vivid += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 120 ? 1 : 0;
        }
    }
    EXPECT_GT(vivid, 20000);

    // Won: the level-completed panel stays until its continue button, which moves on to level 2 and back
    // to the menu.
    LevelManager::Instance()->DebugCompleteLevel();
    ASSERT_TRUE(RunUntil([] { return SceneController::Instance()->IsLevelCompleted; }, 60.0));
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(engine.activeScene(), kGameScene);
    Tap();
    EXPECT_EQ(engine.activeScene(), kGameScene) << "a tap beside the panel's buttons stays";
    TapNode("Continue");
    EXPECT_EQ(engine.activeScene(), kMenuScene);
    EXPECT_TRUE(SceneController::Instance()->IsReturnFromGamePlay);
    EXPECT_EQ(Saved().currentLevel, 2);

    // Space opens level 2; out of moves, giving up restarts it for free twice, the third time fails it: one
    // heart, and the menu again.
    Press(Key::Space);
    ASSERT_EQ(engine.activeScene(), kGameScene);
    ASSERT_TRUE(RunUntil([this] { return LevelOpen(); }, 10.0));
    EXPECT_EQ(LevelManager::Instance()->levelNumber, 2);
    Tap();
    EXPECT_EQ(engine.activeScene(), kGameScene) << "a tap while playing stays in the level";
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(RunOutOfMoves());
        TapNode("GiveUp");
        if (attempt == 2) {
            Press(Key::Return);  // the desktop's shortcut for the panel's main button
        } else {
            TapNode("Play");
        }
        engine.RunFrame();
        if (attempt < 3) {
            ASSERT_EQ(engine.activeScene(), kGameScene);
            ASSERT_TRUE(RunUntil([this] { return LevelOpen(); }, 10.0));
            EXPECT_EQ(Saved().heartAmount, 5);
        }
    }
    EXPECT_EQ(engine.activeScene(), kMenuScene);
    EXPECT_EQ(Saved().heartAmount, 4);
    EXPECT_EQ(Saved().currentLevel, 2);
    EXPECT_FALSE(SceneController::Instance()->IsLevelCompleted);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a plain run logs no errors";
}

// Without a heart the play button offers hearts (under the pop-up root) instead of the level.
TEST_F(SceneFlowEndToEndTest, ThePlayButtonEntersTheLevelOnlyWhileAHeartIsLeft) {
    std::vector<GameObject*> offered;
    SceneController::Instance()->buyHeartPannelPrefab = [&offered](GameObject* parent) {
        offered.push_back(parent);
        return GameObject::Create("BuyHeartPanel", parent);
    };
    SaveManager::Instance()->AdjustHeartAmount(-5);
    engine.RunFrame();

    TapPlay();
    engine.RunFrame();
    EXPECT_EQ(engine.activeScene(), kMenuScene);
    EXPECT_EQ(offered, std::vector<GameObject*>{SceneController::SafeArea()});
    ASSERT_NE(SceneController::SafeArea(), nullptr);

    SaveManager::Instance()->AdjustHeartAmount(1);
    TapPlay();
    EXPECT_EQ(engine.activeScene(), kGameScene);
    EXPECT_EQ(offered.size(), 1u);
    ASSERT_TRUE(RunUntil([this] { return LevelOpen(); }, 10.0));
    EXPECT_EQ(LevelManager::Instance()->levelNumber, 1);
}

}  // namespace
}  // namespace gf::test
