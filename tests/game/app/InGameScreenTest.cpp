// SPDX-License-Identifier: MIT
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actions/GeneratorItemAction.h"
#include "game/app/InGameScreen.h"
#include "game/app/InGameSettingsButton.h"
#include "game/app/InGameUIManager.h"
#include "game/app/InputManager.h"
#include "game/app/LevelScreens.h"
#include "game/board/ItemIds.h"
#include "game/board/ItemParticleEffect.h"
#include "game/core/LogUtil.h"
#include "game/core/MyApp.h"
#include "game/meta/SaveManager.h"
#include "support/DrawnLevelFixture.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"
#include "support/SavedUserData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace gf::test {
namespace {

// Drives the in-game screen on a small drawn board and checks what a player would see: goal icons,
// the move counter, the sliding bars, the settings gear, the debug taps and the coin row after a
// win. Most cases open a level through the fixture, then act by broadcasting events on the bus or
// by pressing the middle of a button. A press goes to the board's input and to the UI together, so
// board locks and button clicks are tested against one another. The screen has to be attached to
// the level before the level opens, and the music and sound settings are checked in the save file.
constexpr int kRed = 0, kGreen = 1, kBlue = 2;

// A drawn level in the game scene's arrangement: a save store on a fresh data folder, the level's screens and
// the in-game screen, which the level manager asks for its bars while it opens.
class InGameScreenTest : public DrawnLevelFixture {
protected:
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string. The
    // data directory is set before BuildScreens, because the save store is created in there.
    // Logging is switched on for the cases that search the log.
    InGameScreenTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gf-hud-XXXXXX").string();
        root = mkdtemp(pattern.data());
        Paths::SetDataDirectory(root);
        LogUtil::SetLogEnabled(true);
        BuildScreens();
    }
    // A fresh scene for the next case of a table.
    void Rebuild() {
        ResetScene();
        BuildScreens();
    }
    // The gear is found among the screen's children, so the screen has to be created first. After
    // a Rebuild these pointers name new objects; anything a case kept from the earlier scene must
    // be fetched again.
    void BuildScreens() {
        save = GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        ui = InGameScreen::Create();
        LevelScreens::Attach(*level)->inGameUI = ui;
        gear = ui->gameObject()->GetComponentInChildren<InGameSettingsButton>();
    }
    // The objects go first, while their data folder still exists. Removal reports failure through
    // the error code instead of throwing a filesystem error, which would end the process if it
    // left a destructor.
    ~InGameScreenTest() override {
        engine.DestroyAllObjects();
        Paths::SetDataDirectory("");
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // A board with one swap that matches: the green at (0, 1) and the red beside it.
    void OpenMatchableLevel(std::vector<Goal> goals = {{kRed, 10}}, int moves = 20) {
        // Swapping the first two pieces of the middle row turns it into R G B Y, which completes a
        // column of three reds and a column of three greens.
        Open({"R G B Y", "G R B Y", "R G Y B"}, std::move(goals), moves);
    }

    // A finger on the node: the pointer input hears the press, the UI the click.
    void Press(const Component* button) {
        // A frame runs first so that the rectangle read next belongs to the current layout, even
        // when the button has only just been shown.
        engine.RunFrame();
        const RectF r = button->gameObject()->GetComponent<RectTransform>()->screenRect();
        const Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
        input->TouchDown(centre);
        EventSystem::current()->Process({PointerPhase::Down, centre});
        EventSystem::current()->Process({PointerPhase::Up, centre});
        input->Release();
    }

    // The world point is turned into pixels by the main camera because a RectTransform is tested
    // in screen space.
    static bool Inside(const RectTransform* node, Vector3 world) {
        return node->ContainsScreenPoint(Camera::main()->WorldToScreen(world, Screen::size()));
    }
    // The index is the place in the row, not the item's id.
    const RectTransform* Icon(size_t index) const {
        return ui->goals()[index]->GetComponent<RectTransform>();
    }
    // Reading the file rather than the store's memory makes a setting that was changed but never
    // written fail the test.
    UserData Saved() const { return SavedUserDataIn(root + "/UserData.json"); }

    std::string root;
    // The scene owns these objects; the fixture only points at them.
    SaveManager* save = nullptr;
    InGameUIManager* ui = nullptr;
    InGameSettingsButton* gear = nullptr;
};

TEST_F(InGameScreenTest, GoalIconsFollowTheLevelsOrderAndAReachedGoalShowsItsCheckMark) {
    // Neither the ids (2, 0, 1) nor the counts (5, 3, 7) are in rising or falling order, so a row
    // sorted by either one would fail.
    OpenMatchableLevel({{kBlue, 5}, {kRed, 3}, {kGreen, 7}});
    ASSERT_EQ(ui->goals().size(), 3u);
    const int order[] = {kBlue, kRed, kGreen};
    const char* counts[] = {"5", "3", "7"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ui->goalSprites()[i]->sprite, pool->GetItemSprite(order[i]));
        EXPECT_EQ(ui->goalTexts()[i]->text, counts[i]);
        EXPECT_FALSE(ui->goalCheckMarks()[i]->activeSelf());
        if (i > 0) {
            EXPECT_GT(Icon(i)->screenRect().x, Icon(i - 1)->screenRect().x) << "left to right";
        }
    }

    // The event carries what is left of a goal, not a change. Red is the second icon and reaches
    // 0, so its number gives way to the check mark; blue is the first and drops from 5 to 4.
    bus->Broadcast<GameEvents::OnGoalUIUpdate>(kRed, 0);
    bus->Broadcast<GameEvents::OnGoalUIUpdate>(kBlue, 4);
    bus->Broadcast<GameEvents::OnGoalUIUpdate>(ItemIds::kCoin, 0);  // no goal of this level
    EXPECT_TRUE(ui->goalCheckMarks()[1]->activeSelf());
    EXPECT_EQ(ui->goalTexts()[1]->text, "");
    EXPECT_EQ(ui->goalTexts()[0]->text, "4");
    EXPECT_FALSE(ui->goalCheckMarks()[0]->activeSelf());
    // Green had no update of its own, so its unchanged 7 shows that the coin's update did not land
    // on another icon.
    EXPECT_EQ(ui->goalTexts()[2]->text, "7");
    EXPECT_FALSE(ui->goalCheckMarks()[2]->activeSelf());
}

TEST_F(InGameScreenTest, TheMoveCounterNeverShowsANegativeCount) {
    OpenMatchableLevel({{kRed, 10}}, 1);
    EXPECT_EQ(ui->remainingMovesText->text, "1");
    // Starting from 1, the count goes to 0, then -1, then 2. Just the text stops at zero: if the
    // count were clamped as well, the last step would give 3.
    const struct {
        int change;
        const char* shown;
        int count;
    } steps[] = {{-1, "0", 0}, {-1, "0", -1}, {3, "2", 2}};
    for (const auto& step : steps) {
        bus->Broadcast<GameEvents::OnMoveCountChanged>(step.change);
        EXPECT_EQ(ui->remainingMovesText->text, step.shown) << "after " << step.change;
        EXPECT_EQ(ui->moveCount(), step.count);
    }
}

// Where the bars are while the level opens: off screen for 0.2 s, then 0.5 s of out-quad past their rest by
// 100 units, then 0.15 s back to it.
TEST_F(InGameScreenTest, TheBarsSlideInPastTheirRestAndSettle) {
    // The task is kept so that its completion can be timed in the loop below.
    Task<void> sliding = ui->HandleGoalAndPowerUpUI({{kRed, 3}}, 20);
    const double start = Time::time();
    // The top bar rests at 410 and starts at 900, so with the overshoot it travels 590; the bottom
    // bar goes from -370 to -80, so 390. At 0.45 s the stretch is half done and out-quad gives 1 -
    // 0.5 * 0.5 = 0.75. The bar then moves at about 1180 units a second, so the tolerance of 25
    // allows for some 0.02 s of timing slip.
    const struct {
        double seconds;
        float top, bottom, tolerance;
    } table[] = {
        {0.1, 900.f, -370.f, 0.f},
        {0.45, 900.f - 0.75f * 590.f, -370.f + 0.75f * 390.f, 25.f},  // half-way through the stretch
        {1.0, 410.f, -80.f, 0.f},
    };
    float lowestTop = 900.f, highestBottom = -370.f;
    double settledAt = 0.0;
    for (const auto& row : table) {
        // The small margin keeps rounding in the summed frame times from adding one frame too
        // many.
        while (Time::time() - start < row.seconds - 1e-6) {
            engine.RunFrame();
            lowestTop = std::min(lowestTop, ui->movesAndGoalsPanel->anchoredPosition.y);
            highestBottom = std::max(highestBottom, ui->boosterAndSettingsPanel->anchoredPosition.y);
            // Zero stands for not settled yet, so only the first frame that sees the task
            // completed is recorded.
            if (settledAt == 0.0 && sliding.IsCompleted()) settledAt = Time::time() - start;
        }
        SCOPED_TRACE(row.seconds);
        EXPECT_NEAR(ui->movesAndGoalsPanel->anchoredPosition.y, row.top, row.tolerance + 1e-3f);
        EXPECT_NEAR(ui->boosterAndSettingsPanel->anchoredPosition.y, row.bottom, row.tolerance + 1e-3f);
    }
    // The extremes are sampled once a frame, so this close a match needs a frame that ends exactly
    // on the turning point: 410 - 100 = 310 above, -80 + 100 = 20 below.
    EXPECT_NEAR(lowestTop, 310.f, 1e-3f) << "the top bar overshoots by 100";
    EXPECT_NEAR(highestBottom, 20.f, 1e-3f) << "and so does the bottom bar";
    // The three phases add up to 0.2 + 0.5 + 0.15 = 0.85 s.
    EXPECT_NEAR(settledAt, 0.85, 0.07) << "done when both rest";
}

TEST_F(InGameScreenTest, TheOpenGearLocksTheBoardAndATouchOnTheBoardClosesItWithoutAMove) {
    OpenMatchableLevel();
    const std::vector<std::string> before = Rows();
    // Capturing has to start before the press, since the press is what sends the lock.
    LogCapture log;
    Press(gear->_settingsOpenerButton);
    RunSeconds(0.5);
    ASSERT_TRUE(gear->isOpen());
    EXPECT_TRUE(input->isBoardLocked());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Send BoardLock  InGameSetting 93"));
    EXPECT_TRUE(gear->_unFadeAbleSettingsButton->activeSelf());
    EXPECT_TRUE(gear->_settingsFade->activeSelf());

    // A swap that would match is used on purpose: had it been one without a match, an unchanged
    // board would not show that the touch was swallowed.
    Swipe({0, 1}, {1, 0});  // the matching swap
    RunUntilIdle();
    // The lock is released at the end of the folding, which can outlast the board's own idle wait.
    RunSeconds(0.3);
    EXPECT_FALSE(gear->isOpen());
    EXPECT_FALSE(input->isBoardLocked()) << "unlocked once folded";
    EXPECT_FALSE(gear->_settingsFade->activeSelf());
    EXPECT_EQ(Rows(), before) << "the swap was not made";
    EXPECT_EQ(level->moveCount(), 20);

    // The same swipe now costs a move, 20 to 19, so the first one was held back by the lock and
    // not by the board.
    Swipe({0, 1}, {1, 0});
    RunUntilIdle();
    EXPECT_EQ(level->moveCount(), 19) << "the board takes moves again";
}

TEST_F(InGameScreenTest, PressingTheGearTwiceQuicklyOpensItOnce) {
    OpenMatchableLevel();
    EventRecorder recorder(bus);
    recorder.Listen<GameEvents::OnBoardLock>();
    Press(gear->_settingsOpenerButton);
    // The second press comes well within the half second that the other cases allow for opening,
    // so it meets a gear that is still turning.
    RunSeconds(0.1);
    Press(gear->_settingsOpenerButton);
    RunSeconds(0.6);
    EXPECT_TRUE(gear->isOpen());
    EXPECT_EQ(recorder.Of(GameEvents::OnBoardLock).size(), 1u);
    // Locks are counted, so a second one here would keep the board locked after the single unlock
    // of closing.
    EXPECT_EQ(input->boardLockCount(), 1);
    EXPECT_NEAR(gear->iconTransform->localEulerAngles.z, 120.f, 1e-3f) << "one turn";
}

TEST_F(InGameScreenTest, TheMusicAndSoundButtonsWriteTheSaveAndCrossThemselvesOut) {
    OpenMatchableLevel();
    // Pointers to members let one loop serve both buttons; they are applied to the current gear at
    // each press.
    struct Case {
        const char* what;
        Button* InGameSettingsButton::*button;
        GameObject* InGameSettingsButton::*crossedOut;
        bool UserData::*saved;
    };
    const Case cases[] = {
        {"music", &InGameSettingsButton::_musicButton, &InGameSettingsButton::_musicDisabledIcon,
         &UserData::isMusicOn},
        {"sound", &InGameSettingsButton::_sfxButton, &InGameSettingsButton::_sfxDisabledIcon,
         &UserData::isSfxOn},
    };
    Press(gear->_settingsOpenerButton);
    RunSeconds(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings start switched on, so the first press has to write false and the second
        // true.
        for (const bool on : {false, true}) {
            Press(gear->*c.button);
            RunSeconds(0.1);
            EXPECT_EQ(Saved().*c.saved, on);
            EXPECT_EQ((gear->*c.crossedOut)->activeSelf(), !on);
            EXPECT_TRUE(gear->isOpen()) << "a press on a button leaves the gear open";
        }
    }
}

TEST_F(InGameScreenTest, TheExitButtonFoldsTheGearOpensTheBoardAndShowsTheQuitPanel) {
    for (const bool panelSet : {true, false}) {
        SCOPED_TRACE(panelSet ? "with a quit panel" : "without one");
        Rebuild();
        // The panel is made after Rebuild, which clears the scene, and starts hidden so that its
        // showing can only come from the exit button.
        GameObject* panel = GameObject::Create("QuitLevelPanel");
        panel->SetActive(false);
        if (panelSet) gear->_quitLevelPanel = panel;
        OpenMatchableLevel();
        Press(gear->_settingsOpenerButton);
        RunSeconds(0.5);
        LogCapture log;
        Press(gear->_exitButton);
        // No time passes between the press and these checks beyond the press itself: leaving by
        // the exit button folds and unlocks at once, unlike a touch on the board, which is given
        // time to fold.
        EXPECT_FALSE(gear->isOpen());
        EXPECT_FALSE(input->isBoardLocked());
        EXPECT_FALSE(gear->_settingsFade->activeSelf());
        EXPECT_EQ(panel->activeSelf(), panelSet);
        // With no panel set the gear still folds and the board still unlocks; the missing panel is
        // only logged.
        EXPECT_EQ(log.Mentions("no quit level panel"), !panelSet);
    }
}

TEST_F(InGameScreenTest, FiveTapsOnACaptionAreDebugGesturesOnlyInDebugMode) {
    struct Case {
        const char* what;
        bool debug;
        Button* InGameUIManager::*header;
        int moves;
        bool won;
    };
    const Case cases[] = {
        {"moves caption", true, &InGameUIManager::moveHeader, 5, false},
        {"goals caption", true, &InGameUIManager::targetHeader, 20, true},
        {"not in a release", false, &InGameUIManager::targetHeader, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        OpenMatchableLevel();
        // The flag is static, so it is put back right after the taps and cannot leak into a later
        // case.
        MyApp::DebugMode = c.debug;
        // Each press runs a frame of its own, so the five taps arrive on separate frames.
        for (int tap = 0; tap < 5; ++tap) Press(ui->*c.header);
        MyApp::DebugMode = false;
        EXPECT_EQ(level->moveCount(), c.moves);
        EXPECT_EQ(level->LevelCompleted, c.won);
    }
}

TEST_F(InGameScreenTest, AGoalsPositionIsOnItsIconAndANonGoalHasNone) {
    OpenMatchableLevel({{kBlue, 5}, {kRed, 3}});
    for (size_t i = 0; i < 2; ++i) {
        const Vector3 at = ui->GetGoalPosition(i == 0 ? kBlue : kRed);
        EXPECT_TRUE(Inside(Icon(i), at)) << "goal " << i;
        // The other icon is checked too, since a point shared by both goals would pass the first
        // check for one of them.
        EXPECT_FALSE(Inside(Icon(1 - i), at)) << "goal " << i;
    }
    // A zero vector is the answer for an item that is not a goal.
    EXPECT_EQ(ui->GetGoalPosition(kGreen), Vector3{});
}

// Headless, with no window: the level's goals know where the icons are, and a flight lands on its icon.
TEST_F(InGameScreenTest, AGoalFlightEndsOnItsIcon) {
    OpenMatchableLevel({{kGreen, 5}, {kRed, 3}});
    GeneratorItemAction flight;
    flight.InitializeAction(board, {1, 1}, kRed, -1);
    Transform* picture = nullptr;
    for (Transform* child : pool->transform()->children()) {
        const auto* effect = child->gameObject()->GetComponent<ItemParticleEffect>();
        // The pool can hold pictures that are inactive or show other items, so the flying one is
        // picked by being active and carrying red's id.
        if (effect && child->gameObject()->activeSelf() && effect->ItemID == kRed) picture = child;
    }
    ASSERT_NE(picture, nullptr);
    Vector3 last;
    // The limit of 200 steps keeps a flight that never finishes from hanging the test; the
    // assertion after the loop tells the two endings apart.
    for (int steps = 0; !flight.IsFinished() && steps < 200; ++steps) {
        // Read before the step, so the last value is where the picture stood before the finishing
        // step, whatever that step does with it.
        last = picture->position();
        flight.Execute();
    }
    ASSERT_TRUE(flight.IsFinished());
    EXPECT_LT(Vector3::Distance(last, ui->GetGoalPosition(kRed)), 1e-3f);
    EXPECT_TRUE(Inside(Icon(1), last));
    EXPECT_GT(last.y, 1.f) << "up in the top bar, not at the origin";
}

TEST_F(InGameScreenTest, AfterAWinTheRowShowsOneCoinWithThePendingReward) {
    OpenMatchableLevel({{kBlue, 5}, {kRed, 3}, {kGreen, 7}});
    save->AdjustCoinReward(7);
    // The win adds difficulty times base coins to the 7 already pending, with the fraction cut
    // off: a base of 25 at difficulty 1.5 would give 37, so 44 in all. It is worked out before the
    // event, which changes the stored reward.
    const int expected = 7 + static_cast<int>(save->GetCurrentLevelDifficulty() *
                                              static_cast<float>(save->GetGameData().GetReward().baseCoin));
    bus->Broadcast<GameEvents::OnLevelCompAnimEnd>();
    engine.RunFrame();
    ASSERT_EQ(ui->goals().size(), 1u);
    EXPECT_EQ(ui->goalSprites()[0]->sprite, pool->GetItemSprite(ItemIds::kCoin));
    EXPECT_EQ(ui->goalTexts()[0]->text, std::to_string(expected));
    EXPECT_EQ(save->GetCoinReward(), expected);
    // The level's own goals must know the coin as well, although it was not among the three goals
    // the level opened with.
    EXPECT_TRUE(Inside(Icon(0), level->goals().GetGoalUIPosition(ItemIds::kCoin))) << "coins fly to it";
}

}  // namespace
}  // namespace gf::test
