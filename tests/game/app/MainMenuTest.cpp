// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/random/Random.h"
#include "engine/render/Screen.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/CoinResourceBar.h"
#include "game/app/GameScenes.h"
#include "game/app/LevelPanel.h"
#include "game/app/MainMenuUIManager.h"
#include "game/app/SceneController.h"
#include "game/core/EventManager.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/turn/LevelManager.h"
#include "game/ui/TapHintPanel.h"
#include "game/ui/UiSpace.h"
#include "support/EngineFixture.h"
#include "support/SavedUserData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace gf::test {
namespace {

namespace fs = std::filesystem;

constexpr Vector2Int kScreen{540, 960};

// The real game from its start scene on a fresh data folder whose downloaded configuration is the
// shipped one with the test's changes, with taps fed in as the event pump would.
class MainMenuTest : public EngineFixture {
protected:
    MainMenuTest()
        : dataDir(fs::temp_directory_path() / ("gleamfall-menu-test-" + std::to_string(::getpid()))) {
        fs::create_directories(dataDir);
        Paths::SetDataDirectory(dataDir.string());
        Screen::SetSize(kScreen);
        Random::Global().InitState(7);
        AnalyticsHelper::ClearRecordedEvents();
        engine.pollEvents = [this] {
            input.BeginFrame();
            for (const auto& feed : _next) feed(input);
            _next.clear();
        };
    }
    ~MainMenuTest() override {
        engine.DestroyAllObjects();
        AnalyticsHelper::ClearRecordedEvents();
        Screen::SetSize({0, 0});
        Paths::SetDataDirectory("");
        fs::remove_all(dataDir);
    }

    // Starts the game; `unlock` is the level that unlocks the rocket booster (0: none, as shipped).
    void Launch(int unlock, const nlohmann::json& changes = nlohmann::json::object()) {
        nlohmann::json config = nlohmann::json::parse(*Resources::LoadText("GameData"));
        config["file_version"] = 1000;
        if (unlock > 0) config["unlockLevel"]["101"] = unlock;
        config.merge_patch(changes);
        ASSERT_TRUE(FileSystem::WriteFileAtomic((dataDir / "GameData.json").string(), config.dump()));
        engine.SetScenes(GameScenes());
        engine.LoadSceneImmediately(kStartScene);
        engine.RunFrame();
        ASSERT_EQ(engine.activeScene(), kMenuScene);
    }

    void Tap(Vector2 at) {
        _next.push_back([at](Input& in) {
            in.PushPointer(PointerPhase::Down, at);
            in.PushPointer(PointerPhase::Up, at);
        });
        engine.RunFrame();
    }
    void TapLevelButton() {
        const RectF r = LevelButtonNode()->screenRect();
        Tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    void Send(auto send) { send(*EventManager::Instance()); }

    RectTransform* LevelButtonNode() const {
        return Panel()->_openLevelPanelButton->gameObject()->GetComponent<RectTransform>();
    }
    LevelPanel* Panel() const { return engine.FindObjectOfType<LevelPanel>(); }
    MainMenuUIManager* Menu() const { return engine.FindObjectOfType<MainMenuUIManager>(); }
    TapHintPanel* ShownHint() const { return engine.FindObjectOfType<TapHintPanel>(); }
    SaveManager& Save() const { return *SaveManager::Instance(); }
    UserData Saved() const { return SavedUserDataIn((dataDir / "UserData.json").string()); }
    static int Recorded(const std::string& name, const std::string& label) {
        const auto& events = AnalyticsHelper::RecordedEvents();
        return static_cast<int>(std::count_if(
            events.begin(), events.end(),
            [&](const AnalyticsHelper::Event& e) { return e.name == name && e.label == label; }));
    }
    // Runs frames while the scene stays `scene`, at most `frames`; how many ran.
    int FramesIn(int scene, int frames) {
        int ran = 0;
        while (ran < frames && engine.activeScene() == scene) {
            engine.RunFrame();
            ++ran;
        }
        return ran;
    }

    fs::path dataDir;
    Input input;

private:
    std::vector<std::function<void(Input&)>> _next;
};

// A first launch below the unlock level plays level 1 by itself after half a second, shows nothing
// first, and a won level pays its coins and starts the next at once.
TEST_F(MainMenuTest, TheFirstLevelsFollowEachOtherWithoutTheMenu) {
    Launch(3);
    RunSeconds(0.45);
    EXPECT_EQ(engine.activeScene(), kMenuScene);
    EXPECT_FALSE(Panel()->isOpen());
    EXPECT_EQ(ShownHint(), nullptr);
    RunSeconds(0.1);
    ASSERT_EQ(engine.activeScene(), kGameScene);
    EXPECT_EQ(Recorded("enter_level", "1"), 1);

    const int coins = Save().GetCoinAmount();
    Save().AdjustCoinReward(40);
    // The level-completed panel moves the save on to level 2.
    Send([](EventManager& bus) { bus.Broadcast<GameEvents::OnLevelCompleted>(); });
    Send([](EventManager& bus) { bus.Broadcast<GameEvents::OnReturnToMainMenu>(); });
    engine.RunFrame();
    ASSERT_EQ(engine.activeScene(), kMenuScene);
    EXPECT_LE(FramesIn(kMenuScene, 10), 2) << "the menu hands over at once";
    ASSERT_EQ(engine.activeScene(), kGameScene);
    EXPECT_EQ(Recorded("enter_level", "2"), 1);
    EXPECT_EQ(Save().GetCoinAmount(), coins + 40);
    EXPECT_EQ(Save().GetCoinReward(), 0);
    EXPECT_EQ(Saved().heartAmount, 5) << "the automatic entry costs nothing";
}

// Failing below the unlock level returns to the menu as usual: no star, no automatic entry, the hint.
TEST_F(MainMenuTest, AFailedLevelBelowTheUnlockLevelReturnsToANormalMenu) {
    Launch(3);
    RunSeconds(0.6);
    ASSERT_EQ(engine.activeScene(), kGameScene);
    const int coins = Save().GetCoinAmount();
    Save().AdjustCoinReward(40);
    Send([](EventManager& bus) { bus.Broadcast<GameEvents::OnLevelFailed>(); });
    engine.RunFrame();
    ASSERT_EQ(engine.activeScene(), kMenuScene);
    RunSeconds(3.0);
    EXPECT_EQ(engine.activeScene(), kMenuScene);
    EXPECT_FALSE(Menu()->starFlown());
    EXPECT_EQ(Save().GetCoinAmount(), coins) << "a failed level's coins are lost";
    EXPECT_NE(ShownHint(), nullptr);
}

// The star rises where the menu spawns it, makes one turn at constant speed while it flies (one fixed
// step per frame) and lands upright on the coin bar's icon after the coins are paid.
TEST_F(MainMenuTest, AfterAWinTheStarFliesFromItsSpawnToTheCoinIcon) {
    Launch(2);
    RunSeconds(0.6);
    ASSERT_EQ(engine.activeScene(), kGameScene);
    const int coins = Save().GetCoinAmount();
    Save().AdjustCoinReward(40);
    Save().IncreaseLevelIndex();
    Send([](EventManager& bus) { bus.Broadcast<GameEvents::OnLevelCompleted>(); });
    Send([](EventManager& bus) { bus.Broadcast<GameEvents::OnReturnToMainMenu>(); });
    engine.RunFrame();
    ASSERT_EQ(engine.activeScene(), kMenuScene);

    struct Sample {
        Vector2 at;
        float rotation;
    };
    std::vector<Sample> flight;
    bool burst = false;
    for (int frame = 0; frame < 120; ++frame) {
        engine.RunFrame();
        if (GameObject* star = engine.Find("StarEffect")) {
            const auto* node = star->GetComponent<RectTransform>();
            flight.push_back({node->anchoredPosition, star->transform()->localEulerAngles.z});
            EXPECT_EQ(Save().GetCoinAmount(), coins + 40) << "paid before the star flies";
        }
        burst = burst || engine.Find("StarBomb") != nullptr;
    }
    MainMenuUIManager* menu = Menu();
    const auto* root = menu->gameObject()->GetComponent<RectTransform>();
    const Vector2 start = UiSpace::CenterIn(*menu->coinAndStarSpawnPosition, *root);
    const Vector2 end = UiSpace::CenterIn(*menu->coinResourceBar->coinIconPosition, *root);
    ASSERT_GT((end - start).Length(), 500.f);
    ASSERT_GE(flight.size(), 50u);
    EXPECT_LE(flight.size(), 52u) << "1 s of fixed steps, one per frame";
    EXPECT_LT((flight.front().at - start).Length(), 0.05f * (end - start).Length());
    EXPECT_NEAR(flight.front().rotation, 360.f, 10.f);
    EXPECT_LT((flight.back().at - end).Length(), 1.f);
    EXPECT_FLOAT_EQ(flight.back().rotation, 0.f);
    const Sample& middle = flight[flight.size() / 2];
    const Vector2 straight = Vector2::Lerp(start, end, 0.5f);
    EXPECT_GT(middle.at.x - straight.x, 50.f) << "the star swerves sideways on its way";
    EXPECT_TRUE(burst);
    EXPECT_EQ(engine.Find("StarEffect"), nullptr);
}

TEST(MainMenuStarPose, OneTurnAtConstantSpeedEndingUprightOnTheTarget) {
    const Vector2 from{0.f, 0.f}, to{100.f, 200.f};
    struct Row {
        float time, bulge;
        Vector2 at;
        float rotation;
    };
    for (const Row& row : {Row{0.f, 0.f, {0.f, 0.f}, 360.f}, Row{0.25f, 0.5f, {30.f, 50.f}, 270.f},
                           Row{0.5f, 1.5f, {60.f, 100.f}, 180.f}, Row{0.995f, 0.f, {99.5f, 199.f}, 0.f},
                           Row{1.2f, -1.f, {100.f, 200.f}, 0.f}}) {
        const auto pose = MainMenuUIManager::StarPoseAt(from, to, row.time, 1.f, row.bulge, 10.f);
        EXPECT_NEAR(pose.position.x, row.at.x, 1e-3f) << row.time;
        EXPECT_NEAR(pose.position.y, row.at.y, 1e-3f) << row.time;
        EXPECT_NEAR(pose.rotation, row.rotation, 1e-3f) << row.time;
    }
}

// Two seconds into the first visit the finger points at the level button, once per installation; the
// first press puts it away and still reaches the button under it.
TEST_F(MainMenuTest, TheMenuTakesNoPressWhileItPaysOutAfterAWin) {
    Launch(2);
    RunSeconds(0.6);
    ASSERT_EQ(engine.activeScene(), kGameScene);
    Save().IncreaseLevelIndex();
    Save().IncreaseLevelIndex();  // past the unlock level: the menu shows
    Send([](EventManager& bus) { bus.Broadcast<GameEvents::OnLevelCompleted>(); });
    Send([](EventManager& bus) { bus.Broadcast<GameEvents::OnReturnToMainMenu>(); });
    engine.RunFrame();
    ASSERT_EQ(engine.activeScene(), kMenuScene);
    engine.RunFrame();
    TapLevelButton();
    EXPECT_FALSE(Panel()->_panel->activeSelf()) << "the card stays shut while the star flies";
    RunSeconds(2.0);
    TapLevelButton();
    EXPECT_TRUE(Panel()->_panel->activeSelf()) << "the menu answers once the payout is over";
}

TEST_F(MainMenuTest, TheTapHintShowsOncePerInstallation) {
    Launch(0);
    RunSeconds(1.9);
    EXPECT_EQ(ShownHint(), nullptr);
    for (int frame = 0; frame < 30 && !ShownHint(); ++frame) engine.RunFrame();
    TapHintPanel* hint = ShownHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(Saved().levelTapHintShown);
    EXPECT_EQ(Recorded("show_taphint", "1"), 1);

    // The finger starts off to the lower right and slides onto the button, where the ring shows.
    const auto* space = hint->gameObject()->GetComponent<RectTransform>();
    const Vector2 button = UiSpace::CenterIn(*LevelButtonNode(), *space);
    const float unit = UiSpace::UnitsPerWorldUnit(space->rect().height);
    RectTransform* finger = hint->_finger->rectTransform();
    EXPECT_LT((finger->anchoredPosition - (button + TapHintPanel::kStartOffset * unit)).Length(), 5.f);
    RunSeconds(1.1);
    const Vector2 size = finger->rect().size();
    EXPECT_LT((finger->anchoredPosition - (button + Vector2{size.x / 3.f, -size.y / 2.f})).Length(), 1.f);
    EXPECT_TRUE(hint->_circle->gameObject()->activeSelf());

    TapLevelButton();
    EXPECT_EQ(ShownHint(), nullptr);
    EXPECT_TRUE(Panel()->isOpen()) << "the hint does not take the press";

    Send([](EventManager& bus) { bus.Broadcast<GameEvents::OnLevelFailed>(); });
    engine.RunFrame();
    ASSERT_EQ(engine.activeScene(), kMenuScene);
    RunSeconds(3.0);
    EXPECT_EQ(ShownHint(), nullptr) << "never twice";
}

TEST_F(MainMenuTest, TappingTheLevelButtonBeforeTheHintSuppressesIt) {
    Launch(0);
    RunSeconds(1.0);
    TapLevelButton();
    ASSERT_TRUE(Panel()->isOpen());
    RunSeconds(2.0);
    EXPECT_EQ(ShownHint(), nullptr);
    EXPECT_FALSE(Save().userData().levelTapHintShown);
}

// Offline with the rule on, a player must have watched enough adverts for the level, else a long toast
// asks for a connection and the card stays shut.
TEST_F(MainMenuTest, TheNetworkRuleKeepsTheCardShutForOfflinePlayersWithTooFewAdverts) {
    Launch(0, {{"NeedNetwork", true}});
    struct Row {
        int level, showAdTimes;
        bool online, opens;
    };
    int refused = 0;
    RunSeconds(0.1);
    for (const Row& row : {Row{6, 0, false, true}, Row{7, 0, false, false}, Row{25, 9, false, false},
                           Row{25, 10, false, true}, Row{25, 0, true, true}}) {
        Save().SetLevelIndex(row.level);
        Save().userData().showAdTimes = row.showAdTimes;
        LevelPanel* panel = Panel();
        panel->networkReachable = [online = row.online] { return online; };
        panel->_panel->SetActive(false);
        TapLevelButton();
        EXPECT_EQ(panel->isOpen(), row.opens) << row.level << " " << row.showAdTimes;
        refused += row.opens ? 0 : 1;
        EXPECT_EQ(Recorded("need_network", std::to_string(row.level)), row.level == 6 ? 0 : 1) << row.level;
    }
    GameObject* toast = engine.Find("Toast");
    ASSERT_NE(toast, nullptr);
    RunSeconds(3.5);
    EXPECT_NE(engine.Find("Toast"), nullptr) << "a long toast";
    RunSeconds(1.0);
    EXPECT_EQ(engine.Find("Toast"), nullptr);
    EXPECT_EQ(refused, 2);
}

// A download of the current level re-reads it; one of another level changes nothing.
TEST_F(MainMenuTest, ADownloadOfTheCurrentLevelRefreshesTheCard) {
    Launch(0);
    Save().SetLevelIndex(4);
    for (const auto& [downloaded, shown] : {std::pair{3, "Level 1"}, std::pair{4, "Level 4"}}) {
        Send(
            [level = downloaded](EventManager& bus) { bus.Broadcast<GameEvents::OnLevelDownloaded>(level); });
        EXPECT_EQ(Panel()->levelButtonText->text, shown) << downloaded;
        EXPECT_EQ(Panel()->levelBannerText->text, shown) << downloaded;
    }
}

}  // namespace
}  // namespace gf::test
