// SPDX-License-Identifier: MIT
#include "engine/random/Random.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameScenes.h"
#include "game/app/InputManager.h"
#include "game/app/LevelEndPanels.h"
#include "game/app/SceneController.h"
#include "game/core/EventManager.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/meta/ads/AdManager.h"
#include "game/meta/ads/HouseAdNetwork.h"
#include "game/meta/ads/HouseAdSettings.h"
#include "game/turn/LevelManager.h"
#include "game/ui/LevelCompletedPanel.h"
#include "game/ui/NoMovesLeftPanel.h"
#include "game/ui/QuitLevelPanel.h"
#include "game/ui/TryAgainPanel.h"
#include "support/EngineFixture.h"
#include "support/Pixels.h"
#include "support/SavedUserData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// Follows the panels that end a level (out of moves, try again, level won, quit) from the event
// that opens them to the coins, hearts, saved level and next scene they lead to. A test sets up
// adverts and prices where it needs them, enters the level from the menu, forces the ending and
// then presses buttons found by name. Save, level, adverts and recorded analytics are reached
// through shared managers, so values left by one round of a loop are still there in the next
// unless it resets them. Waiting means running frames, not sleeping.
constexpr int kCountdownSeconds = 2;

// Searches depth first and returns the first match, so a node deep under an early child wins over
// a later sibling. The root itself is not compared. Hidden nodes are not filtered out here;
// callers that need a visible one check for it.
GameObject* Descendant(GameObject* root, const std::string& name) {
    for (const Transform* child : root->transform()->children()) {
        GameObject* node = child->gameObject();
        if (node->name() == name) return node;
        if (GameObject* found = Descendant(node, name)) return found;
    }
    return nullptr;
}

// The whole game on a fresh data folder and a 1080 x 1920 screen, with adverts from the house network
// (quick loads, a short countdown). Tests enter level 1 from the menu as the play button does and press
// the panels' buttons through the UI's event system.
class LevelEndPanelsTest : public EngineFixture {
protected:
    LevelEndPanelsTest() {
        std::string pattern = (fs::temp_directory_path() / "gf-end-XXXXXX").string();
        dataDir = mkdtemp(pattern.data());
        // Has to come before the first scene is loaded, because the save store fetched below comes
        // up with that scene and should use the fresh folder.
        Paths::SetDataDirectory(dataDir);
        Screen::SetSize({1080, 1920});
        // A fixed seed makes random choices repeat from run to run.
        Random::Global().InitState(11);
        engine.SetScenes(GameScenes());
        engine.LoadSceneImmediately(kStartScene);
        engine.RunFrame();
        save = SaveManager::Instance();
        // Drops what start-up recorded, so that counts begin with the test's own actions.
        AnalyticsHelper::ClearRecordedEvents();
    }
    ~LevelEndPanelsTest() override {
        Screen::SetSize({0, 0});
        Paths::SetDataDirectory("");
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    }
    // The advert card may still hold objects of the scene.
    void TearDown() override {
        AdManager::Instance().Shutdown();
        EngineFixture::TearDown();
    }

    // The tests use a fill rate of 1.0 where an advert should arrive and 0.0 where none should.
    void StartAds(double fillRate) {
        HouseAdSettings settings;
        settings.fillRate = fillRate;
        settings.startupDelayMs = 0;
        settings.loadDelayMs = 300;
        settings.countdownSeconds = kCountdownSeconds;
        // The network is handed over before Init, so that initialisation works with the house
        // network.
        AdManager::Instance().SetSdk(std::make_unique<HouseAdNetwork>(settings));
        AdManager::Instance().Init();
    }
    // The continue's configured price and how many continues may be by advert.
    void Configure(int continuePrice, int addMoveByAdTimes) {
        GameData data = save->GetGameData();
        data.BoosterInfos[NoMovesLeftPanel::kContinuePriceEntry].Price = continuePrice;
        data.AddMoveByAdTimes = addMoveByAdTimes;
        ++data.file_version;  // a configuration is taken only when newer
        save->UpdateGameData(data);
    }
    // The store takes a change rather than a total: with 120 coins held, asking for 299 adds 179.
    void SetCoins(int coins) { save->AdjustCoinAmount(coins - save->GetCoinAmount()); }

    // The condition is tested before the first frame, so a state already reached costs no time,
    // and once more at the end, so one reached on the last frame still counts.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15.0) {
        const double until = clock->Now() + seconds;
        while (!done() && clock->Now() < until) engine.RunFrame();
        return done();
    }
    // A failed assertion in a helper like this one ends only the helper; the test that called it
    // carries on.
    void EnterLevel() {
        EventManager::Instance()->Broadcast<GameEvents::OnPlayButtonPressed>();
        engine.RunFrame();
        ASSERT_TRUE(RunUntil([this] { return LevelOpen(); }));
    }
    // The level counts as open once the opening's player input lock is gone as well; until then
    // the UI would ignore presses. The null checks come first because this is polled while scenes
    // are changing.
    bool LevelOpen() const {
        const LevelManager* level = LevelManager::Instance();
        return engine.activeScene() == kGameScene && level && level->isInitialized() && Pointer() &&
               Pointer()->playerInputLockCount() == 0;
    }
    // Looked up on each call rather than stored, since loading a scene replaces these objects. The
    // same goes for the panels below.
    InputManager* Pointer() const { return engine.FindObjectOfType<InputManager>(); }
    LevelEndPanels* Panels() const { return engine.FindObjectOfType<LevelEndPanels>(); }
    NoMovesLeftPanel* NoMoves() const { return Panels()->noMovesLeftPanel; }
    // Spends every move left and waits for the no-moves panel.
    void RunOutOfMoves() {
        // The event takes a change, so with 20 moves left this sends -20.
        EventManager::Instance()->Broadcast<GameEvents::OnMoveCountChanged>(
            -LevelManager::Instance()->moveCount());
        ASSERT_TRUE(RunUntil([this] { return Shown(NoMoves()); }));
    }
    // A panel under a hidden parent counts as hidden even if it is active itself.
    static bool Shown(const Component* panel) { return panel->gameObject()->activeInHierarchy(); }

    // Presses and releases the middle of the named node of `panel`, as a finger would.
    void Press(const Component* panel, const std::string& name) {
        engine.RunFrame();  // laid out
        GameObject* node = Descendant(panel->gameObject(), name);
        ASSERT_NE(node, nullptr) << name;
        // The press is aimed at a point, not at the node, so on a hidden node it would fall on
        // whatever else is there.
        ASSERT_TRUE(node->activeInHierarchy()) << name;
        const RectF r = node->GetComponent<RectTransform>()->screenRect();
        const Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
        EventSystem::current()->Process({PointerPhase::Down, centre});
        EventSystem::current()->Process({PointerPhase::Up, centre});
        // One more frame lets work that the click put off until the next update take place.
        engine.RunFrame();
    }
    // Watches the advert that is up to its end and closes it.
    void WatchAdvert() {
        ASSERT_TRUE(RunUntil([this] { return engine.Find("AdClose") != nullptr; }));
        // The close button is up before it may be used, so the full countdown passes first, plus
        // 0.2 s of slack. Its rectangle is read after the wait.
        RunSeconds(kCountdownSeconds + 0.2);
        GameObject* close = engine.Find("AdClose");
        const RectF r = close->GetComponent<RectTransform>()->screenRect();
        const Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
        EventSystem::current()->Process({PointerPhase::Down, centre});
        EventSystem::current()->Process({PointerPhase::Up, centre});
        RunSeconds(0.1);
    }
    int Count(const std::string& name) const {
        int n = 0;
        // Names are compared whole, so "no_move_left_continue_coin" does not also count
        // "no_move_left_continue_coin_notenough".
        for (const auto& event : AnalyticsHelper::RecordedEvents()) n += event.name == name;
        return n;
    }
    // An empty string covers the cases of no safe area, no toast and a toast without text.
    std::string Toast() const {
        GameObject* toast =
            SceneController::SafeArea() ? Descendant(SceneController::SafeArea(), "Toast") : nullptr;
        const Text* text = toast ? toast->GetComponentInChildren<Text>() : nullptr;
        return text ? text->text : "";
    }
    UserData Saved() const { return SavedUserDataIn(dataDir + "/UserData.json"); }

    std::string dataDir;
    SaveManager* save = nullptr;
};

TEST_F(LevelEndPanelsTest, ContinuesCostMoreEachTimeAndTheAdvertGrantsFewerMovesUntilItIsGone) {
    StartAds(1.0);
    Configure(300, 2);
    SetCoins(5000);
    EnterLevel();
    struct Opening {
        bool byAdvert;
        const char* price;
        const char* watchLabel;  // null: no advert offered
        int moves;
        int coinsAfter;
    };
    // The price is 300 times the number of the opening, and the first rise comes even though that
    // continue was paid by advert. The coins go 5000, 5000 - 600 = 4400, 4400 - 900 = 3500. One
    // advert is watched in all, yet with a limit of 2 the third opening offers none: the continues
    // taken use up the limit, however they were paid.
    const Opening openings[] = {
        {true, "300", "Watch", 5, 5000},
        {false, "600", "Watch +4", 5, 4400},
        {false, "900", nullptr, 5, 3500},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.price);
        RunOutOfMoves();
        NoMovesLeftPanel* panel = NoMoves();
        EXPECT_TRUE(Pointer()->isBoardLocked());
        EXPECT_TRUE(Pointer()->uiEventSystemEnabled()) << "the panel takes presses";
        EXPECT_EQ(panel->addMovesCostText->text, o.price);
        EXPECT_EQ(panel->coinsText->text, std::to_string(save->GetCoinAmount()));
        // An assertion, so that the label is not read when the button's state is already wrong.
        ASSERT_EQ(Shown(panel->watchAdButton), o.watchLabel != nullptr);
        if (o.watchLabel) {
            EXPECT_EQ(panel->watchAdText->text, o.watchLabel);
        }
        if (o.byAdvert) {
            Press(panel, "WatchAd");
            WatchAdvert();
        } else {
            Press(panel, "PlayOn");
        }
        EXPECT_FALSE(Shown(panel));
        EXPECT_EQ(LevelManager::Instance()->moveCount(), o.moves);
        EXPECT_EQ(save->GetCoinAmount(), o.coinsAfter);
        // A further second gives a late or repeated grant the chance to show itself.
        RunSeconds(1.0);
        EXPECT_EQ(LevelManager::Instance()->moveCount(), o.moves) << "granted once";
        EXPECT_FALSE(Pointer()->isBoardLocked());
        EXPECT_EQ(Pointer()->playerInputLockCount(), 0);
        // Each unlock must have had its lock. A surplus one would not show in the lock counts
        // above, which are already at zero.
        EXPECT_EQ(Pointer()->unmatchedUnlocks(), 0);
    }
    EXPECT_EQ(Count("no_move_left_continue_ad"), 1);
    EXPECT_EQ(Count("no_move_left_continue_coin"), 2);
    EXPECT_EQ(Count("no_move_left_panel_show"), 3);
}

TEST_F(LevelEndPanelsTest, AContinueCostsTheConfiguredPriceButNeverLessThanAHundred) {
    StartAds(1.0);
    // 99 and 100 sit on both sides of the floor, and 450 shows that a higher price passes
    // unchanged.
    const struct {
        int configured;
        const char* shown;
    } prices[] = {{0, "100"}, {99, "100"}, {100, "100"}, {450, "450"}};
    EnterLevel();
    for (const auto& p : prices) {
        SCOPED_TRACE(p.configured);
        // Configured while the level is already open, so the panel has to take the price when it
        // is shown.
        Configure(p.configured, 2);
        RunOutOfMoves();
        EXPECT_EQ(NoMoves()->addMovesCostText->text, p.shown);
        // The restart also takes the price back to its first step; otherwise the second row would
        // show a multiple.
        EventManager::Instance()->Broadcast<GameEvents::OnLevelRestart>();
        engine.RunFrame();
        ASSERT_TRUE(RunUntil([this] { return LevelOpen(); }));
    }
}

TEST_F(LevelEndPanelsTest, WithoutEnoughCoinsTheToastSaysSoAndThePanelStays) {
    StartAds(1.0);
    Configure(300, 2);
    // One coin short of the price of 300, the closest amount that must be refused.
    SetCoins(299);
    EnterLevel();
    RunOutOfMoves();
    Press(NoMoves(), "PlayOn");
    EXPECT_TRUE(Shown(NoMoves()));
    EXPECT_EQ(Toast(), "Not enough coins");
    EXPECT_EQ(save->GetCoinAmount(), 299);
    EXPECT_EQ(LevelManager::Instance()->moveCount(), 0);
    EXPECT_EQ(Count("no_move_left_continue_coin_notenough"), 1);
    EXPECT_EQ(Count("no_move_left_continue_coin"), 0);
}

TEST_F(LevelEndPanelsTest, WithNoAdvertTheStripTellsTheWaitThenTheFailureThenGoes) {
    StartAds(0.0);
    Configure(300, 2);
    EnterLevel();
    RunOutOfMoves();
    // Clears the count of earlier events, so that what follows belongs to the two presses.
    AnalyticsHelper::ClearRecordedEvents();
    Press(NoMoves(), "WatchAd");
    Press(NoMoves(), "WatchAd");
    EXPECT_EQ(Count("no_move_left_load_ad"), 1) << "a second press while loading starts nothing";
    const GameObject* strip = NoMoves()->toastContainer;
    // Seconds since the press, and the strip's message then (empty: hidden).
    const struct {
        double at;
        const char* message;
    } timeline[] = {{0.9, ""},
                    {1.1, "Loading ad…"},
                    {5.9, "Loading ad…"},
                    {6.1, "No ad right now. Try again later."},
                    {7.4, "No ad right now. Try again later."},
                    {7.7, ""}};
    double elapsed = 2.0 / 60.0;
    for (const auto& step : timeline) {
        SCOPED_TRACE(step.at);
        // The times count from the press, so only the difference from the previous row is waited
        // for.
        RunSeconds(step.at - elapsed);
        elapsed = step.at;
        EXPECT_EQ(strip->activeInHierarchy() ? NoMoves()->toast->text : "", step.message);
    }
    // The loading flag has to be down again, or the next press would be ignored like the second
    // one above.
    EXPECT_FALSE(NoMoves()->loadingAd());
    EXPECT_EQ(engine.Find("AdClose"), nullptr);
    Press(NoMoves(), "WatchAd");
    EXPECT_EQ(Count("no_move_left_load_ad"), 2) << "a new attempt is taken";
    EXPECT_EQ(LevelManager::Instance()->moveCount(), 0);
}

TEST_F(LevelEndPanelsTest, GivingUpRestartsForFreeWhileChancesLastThenFailsTheLevelForAHeart) {
    StartAds(1.0);
    // Tries left are 2 minus the stored count. At 0 and 1 the button restarts the level, keeps the
    // 5 hearts and raises the count; at 2 it quits to the menu, costs one heart (5 to 4) and sets
    // the count back to 0.
    const struct {
        int playAgainCount;
        const char* button;
        const char* chances;
        SceneIndex next;
        int hearts;
        int playAgainAfter;
    } cases[] = {
        {0, "Retry", "Tries left: 2", kGameScene, 5, 1},
        {1, "Retry", "Tries left: 1", kGameScene, 5, 2},
        {2, "Quit", "Tries left: 0", kMenuScene, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playAgainCount);
        // Brings the hearts back to 5 by adding the difference, so a row does not depend on what
        // the one before it spent.
        save->AdjustHeartAmount(5 - save->GetHeartAmount());
        save->userData().playAgainCount = c.playAgainCount;
        EnterLevel();
        RunOutOfMoves();
        Press(NoMoves(), "GiveUp");
        TryAgainPanel* tryAgain = Panels()->tryAgainPanel;
        ASSERT_TRUE(Shown(tryAgain));
        EXPECT_FALSE(Shown(NoMoves()));
        EXPECT_EQ(tryAgain->levelText->text, "Level 1");
        EXPECT_EQ(tryAgain->playButtonText->text, c.button);
        EXPECT_EQ(tryAgain->retryChance->text, c.chances);
        EXPECT_TRUE(Shown(tryAgain->goalsFailedToCollect.front()));
        // The panel belongs to the scene this press leaves, so its pointer is not used after it.
        Press(tryAgain, "Play");
        engine.RunFrame();
        EXPECT_EQ(engine.activeScene(), c.next);
        EXPECT_EQ(save->GetHeartAmount(), c.hearts);
        EXPECT_EQ(Saved().playAgainCount, c.playAgainAfter);
        EXPECT_EQ(Saved().currentLevel, 1);
        // Two of the rows end in the game scene; going to the menu gives the next EnterLevel the
        // same starting point.
        engine.LoadSceneImmediately(kMenuScene);
        engine.RunFrame();
    }
}

TEST_F(LevelEndPanelsTest, AWonLevelShowsItsCoinsDoublesThemByAdvertAndMovesOnOnce) {
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled);
        // Started anew for each round, because the round ends by shutting the adverts down.
        StartAds(1.0);
        // Read per round, since the first win has moved the save on: the first round plays level
        // 1, the second level 2.
        const int level = save->GetCurrentLevel();
        EnterLevel();
        LevelManager::Instance()->DebugCompleteLevel();
        LevelCompletedPanel* panel = Panels()->levelCompletedPanel;
        // A win plays out its ending before the panel comes up, hence the longer limit of 60 s.
        ASSERT_TRUE(RunUntil([&] { return Shown(panel); }, 60.0));
        const int reward = save->GetCoinReward();
        // With a reward of zero the doubled amount would be zero too, and the check on doubling
        // would prove nothing.
        ASSERT_GT(reward, 0);
        EXPECT_EQ(panel->coinText->text, std::to_string(reward));
        EXPECT_EQ(panel->levelText->text, "Level " + std::to_string(level));
        // The level is already advanced when the panel appears. Continue must not advance it
        // again, which the check on the saved file after the press confirms.
        EXPECT_EQ(save->GetCurrentLevel(), level + 1);
        EXPECT_TRUE(panel->shaking());
        if (doubled) {
            Press(panel, "Double");
            EXPECT_FALSE(panel->shaking());
            WatchAdvert();
            // With the button gone the same reward cannot be doubled twice.
            EXPECT_FALSE(Shown(panel->_rewardButton));
            // The shown number gets 1.1 s to reach the doubled amount before it is read.
            RunSeconds(1.1);
            EXPECT_EQ(panel->coinText->text, std::to_string(2 * reward));
        }
        EXPECT_EQ(save->GetCoinReward(), doubled ? 2 * reward : reward);
        Press(panel, "Continue");
        engine.RunFrame();
        EXPECT_EQ(engine.activeScene(), kMenuScene);
        EXPECT_EQ(Saved().currentLevel, level + 1) << "advanced once";
        AdManager::Instance().Shutdown();
    }
}

TEST_F(LevelEndPanelsTest, TheQuitPanelOpensAndClosesAnyNumberOfTimesAndQuittingFailsTheLevelOnce) {
    EnterLevel();
    QuitLevelPanel* quit = QuitLevelPanel::Create(SceneController::SafeArea());
    AnalyticsHelper::ClearRecordedEvents();
    for (int round = 0; round < 2; ++round) {
        // Activating the panel is what locks the board. The second round would find it still
        // locked, or not locked at all, if opening and closing did not balance.
        quit->gameObject()->SetActive(true);
        EXPECT_TRUE(Pointer()->isBoardLocked());
        Press(quit, "Close");
        EXPECT_FALSE(Shown(quit));
        EXPECT_FALSE(Pointer()->isBoardLocked());
    }
    quit->gameObject()->SetActive(true);
    Press(quit, "Quit");
    engine.RunFrame();
    EXPECT_EQ(engine.activeScene(), kMenuScene);
    EXPECT_EQ(save->GetHeartAmount(), 4);
    // The earlier rounds were closed without quitting, so a count of one shows that closing
    // records neither a quit nor a failure.
    EXPECT_EQ(Count("quit_level"), 1);
    EXPECT_EQ(Count("level_failed"), 1);
}

// Each end panel over the level: the card in the middle and the level dimmed around it. With
// GLEAMFALL_END_PANELS_PNG set to a folder, the pictures are written there.
TEST_F(LevelEndPanelsTest, ThePanelsDrawTheirCardOverTheDimmedLevel) {
    StartAds(1.0);
    EnterLevel();
    SoftwareRenderer renderer({1080, 1920});
    SceneRenderer scene(renderer);
    const auto shot = [&] {
        scene.Draw(engine);
        // The picture is duplicated because the next draw reuses the renderer's surface, and the
        // first picture is still needed for comparison.
        return ToArgb(SDL_DuplicateSurface(renderer.surface()));
    };
    const SurfacePtr before = shot();
    // The bottom left corner lies outside the card, so it shows how far the level behind is
    // dimmed.
    const Rgba cornerBefore = PixelAt(*before, 40, 1880);
    const auto brightness = [](const Rgba& p) { return p.r + p.g + p.b; };

    // The order matters: each entry starts from the state the one before it left. Giving up needs
    // the no-moves panel, and the win needs the level that "Play" restarts.
    const struct {
        const char* name;
        std::function<Component*()> open;
    } panels[] = {
        {"no-moves",
         [&] {
             RunOutOfMoves();
             return static_cast<Component*>(NoMoves());
         }},
        {"try-again",
         [&] {
             Press(NoMoves(), "GiveUp");
             return static_cast<Component*>(Panels()->tryAgainPanel);
         }},
        {"level-completed",
         [&] {
             Press(Panels()->tryAgainPanel, "Play");
             // EXPECT is used because a failing ASSERT returns without a value, which does not
             // compile in a lambda that returns a pointer.
             EXPECT_TRUE(RunUntil([this] { return LevelOpen(); }));
             LevelManager::Instance()->DebugCompleteLevel();
             EXPECT_TRUE(RunUntil([this] { return Shown(Panels()->levelCompletedPanel); }, 60.0));
             return static_cast<Component*>(Panels()->levelCompletedPanel);
         }},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        Component* panel = p.open();
        ASSERT_TRUE(Shown(panel));
        // Gives the card and the dimming time to reach their final look.
        RunSeconds(0.3);
        const SurfacePtr picture = shot();
        const Rgba card = PixelAt(*picture, 540, 1100);
        // Brightness is the sum of three channels, at most 765, so the card must average above 200
        // per channel. The corner must fall below three quarters of what it was: from 400 to under
        // 300.
        EXPECT_GT(brightness(card), 3 * 200) << "the light card: " << card;
        EXPECT_LT(brightness(PixelAt(*picture, 40, 1880)), brightness(cornerBefore) * 3 / 4) << "dimmed";
        // Without the variable nothing is written and the pixel checks stand alone.
        if (const char* folder = std::getenv("GLEAMFALL_END_PANELS_PNG")) {
            EXPECT_TRUE(renderer.SaveScreenshot(std::string(folder) + "/" + p.name + ".png"));
        }
    }
}

}  // namespace
}  // namespace gf::test
