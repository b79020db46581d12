// SPDX-License-Identifier: MIT
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/resources/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/CoinResourceBar.h"
#include "game/app/HeartResourceBar.h"
#include "game/app/ResourceBarTemplates.h"
#include "game/app/SceneController.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/ui/RestartLevelButton.h"
#include "game/ui/ReturnToMainMenuButton.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/SavedUserData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace gf::test {
namespace {

using Event = AnalyticsHelper::Event;

// The start scene's bus, save store (on a fresh data folder) and scene controller, and a menu scene with a
// 1080 x 1920 canvas whose pop-up root is tagged as the screens tag it. The buy-heart panel's template
// notes where it was opened.
class ResourceBarsTest : public EngineFixture {
protected:
    ResourceBarsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gf-bars-XXXXXX").string();
        // mkdtemp writes the unique name over the six X characters in place and creates the
        // folder, which is why it gets a writable buffer.
        root = mkdtemp(pattern.data());
        Paths::SetDataDirectory(root);
        LogUtil::SetLogEnabled(true);
        Screen::SetSize({1080, 1920});
        // The position in this list is the scene's index: 0 start, 1 menu, 2 game. The tests load
        // and compare scenes by these numbers.
        engine.SetScenes(
            {{"Start",
              [this] {
                  GameObject::Create("EventManager")->AddComponent<EventManager>();
                  GameObject::Create("AudioManager")->AddComponent<AudioManager>();
                  save = GameObject::Create("SaveManager")->AddComponent<SaveManager>();
                  flow = GameObject::Create("SceneController")->AddComponent<SceneController>();
                  flow->buyHeartPannelPrefab = [this](GameObject* parent) {
                      heartPanelsOpenedUnder.push_back(parent);
                      return GameObject::Create("BuyHeartPanel", parent);
                  };
              }},
             {"Menu",
              [this] {
                  // Set again whenever the menu is built. Pointers kept from an earlier menu are
                  // dead after a reload, so nodes have to be added to the current safe area.
                  canvas = UiBuilder::CreateCanvas("Canvas")->gameObject()->GetComponent<RectTransform>();
                  safeArea = UiBuilder::Node(canvas, "SafeArea", {AnchorPreset::Stretch, {}, {}});
                  safeArea->gameObject()->SetTag(SceneController::kSafeAreaTag);
              }},
             {"Game", [] {}}});
        engine.LoadSceneImmediately(0);
        // This first frame lets the scene controller go on to the menu, whose builder sets the
        // canvas and the safe area that the tests put their bars on.
        engine.RunFrame();
        // Start-up sends events of its own, which would otherwise be mixed with those a test
        // expects.
        AnalyticsHelper::ClearRecordedEvents();
    }
    ~ResourceBarsTest() override {
        // The objects go first, while their data folder is still in place; after that the global
        // settings are put back and the folder is deleted.
        engine.DestroyAllObjects();
        AnalyticsHelper::ClearRecordedEvents();
        Screen::SetSize({0, 0});
        Paths::SetDataDirectory("");
        // The overload with an error code does not throw on a file system error, as a destructor
        // must not.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void Tap(const RectTransform* node) {
        engine.RunFrame();  // laid out
        // Down and up at the same point make a tap. A node at x 390 with width 300 is pressed at x
        // 540.
        const RectF r = node->screenRect();
        const Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
        EventSystem::current()->Process({PointerPhase::Down, centre});
        EventSystem::current()->Process({PointerPhase::Up, centre});
    }
    // Runs frames until `steps` more fixed steps have run.
    void RunFixedSteps(int steps) {
        // The small margin absorbs rounding in the summed time. Without it, a sum that ends a hair
        // below the target would cost one step too many.
        const double until = Time::fixedTime() + steps * Time::fixedDeltaTime() - 1e-6;
        while (Time::fixedTime() < until) engine.RunFrame();
    }
    // Read from the file and not from the store's memory, so a change that was never saved fails
    // the check.
    UserData Saved() const { return SavedUserDataIn(root + "/UserData.json"); }

    std::string root;
    SaveManager* save = nullptr;
    SceneController* flow = nullptr;
    RectTransform* canvas = nullptr;
    RectTransform* safeArea = nullptr;
    std::vector<GameObject*> heartPanelsOpenedUnder;
};

TEST_F(ResourceBarsTest, CoinsCountDownOverOneSecondOfFixedStepsToTheNewAmount) {
    // The call takes a difference, so this brings any starting amount to 1200.
    save->AdjustCoinAmount(1200 - save->GetCoinAmount());
    CoinResourceBar* bar = ResourceBarTemplates::Coin(safeArea, {});
    engine.RunFrame();
    ASSERT_EQ(bar->_coinText->text, "1200");

    save->AdjustCoinAmount(-300);
    // Fixed steps since the change, and what the bar shows after them: 300 coins in 50 steps.
    const struct {
        // Each step takes off 300 / 50 = 6 coins: 1200 - 10 * 6 = 1140 after ten steps and 1200 -
        // 49 * 6 = 906 after 49. Step 80 checks that the count stops at the target and does not
        // run past it.
        int step;
        const char* shown;
    } table[] = {{1, "1194"}, {10, "1140"}, {25, "1050"}, {49, "906"}, {50, "900"}, {80, "900"}};
    int stepped = 0;
    for (const auto& row : table) {
        // The rows count from the change, so only the difference is run: 1, 9, 15, 24, 1 and 30
        // steps.
        RunFixedSteps(row.step - stepped);
        stepped = row.step;
        EXPECT_EQ(bar->_coinText->text, row.shown) << "after " << row.step << " steps";
    }
}

TEST_F(ResourceBarsTest, ACoinTextThatIsNoNumberIsReportedAndTheAmountShown) {
    CoinResourceBar* bar = ResourceBarTemplates::Coin(safeArea, {});
    engine.RunFrame();
    // The bar counts from the number in its own text, so spoiling the text takes away its starting
    // point.
    bar->_coinText->text = "lots";
    LogCapture log;
    save->AdjustCoinAmount(-300);
    EXPECT_TRUE(log.Mentions("text is not number:lots"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(bar->_coinText->text, std::to_string(save->GetCoinAmount())) << "at once, without counting";
}

TEST_F(ResourceBarsTest, TheHeartBarShowsTheCountTheRefillTimeAndTheBadge) {
    struct Case {
        const char* what;
        int hearts;
        int secondsSinceStamp;
        bool unlimited;
        const char* count;
        const char* refill;
        bool badge;
    };
    const Case cases[] = {
        {"4 of 5, half the period gone", 4, 300, false, "4", "05:00", true},
        {"4 of 5, period over and not yet refilled: the full period", 4, 700, false, "4", "10:00", true},
        {"5 of 5", 5, 300, false, "5", "Full", false},
        {"unlimited", 5, 0, true, "\u221e", "00:30:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserData& user = save->userData();
        user.heartAmount = c.hearts;
        user.maxHeartAmount = 5;
        user.heartRefillTimeInSeconds = 600;
        // The stamp is set back from the present: 300 seconds into a period of 600 leaves 300,
        // shown as 05:00. After 700 seconds the remainder would be negative, and the full 10:00 is
        // shown.
        user.firstHeartNotBeingFullUnixTime = Time::UnixSeconds() - c.secondsSinceStamp;
        user.hasUnlimitedHearts = c.unlimited;
        user.unlimitedHeartDuration = 1800;
        HeartResourceBar* bar = ResourceBarTemplates::Heart(safeArea, {});
        engine.RunFrame();
        EXPECT_EQ(bar->_heartText->text, c.count);
        EXPECT_EQ(bar->_heartRefillTimeText->text, c.refill);
        EXPECT_EQ(bar->addButton->activeSelf(), c.badge);
        GameObject::Destroy(bar->gameObject());
    }
}

TEST_F(ResourceBarsTest, TappingTheHeartBarOffersHeartsOnlyWhenSomeAreMissing) {
    HeartResourceBar* bar = ResourceBarTemplates::Heart(safeArea, {});
    Tap(bar->rectTransform());
    EXPECT_TRUE(heartPanelsOpenedUnder.empty()) << "hearts are full";

    save->AdjustHeartAmount(-1);
    Tap(bar->rectTransform());
    // Exactly one entry: the first tap added none, and the panel hangs under the tagged safe area,
    // not under the bar that was tapped.
    EXPECT_EQ(heartPanelsOpenedUnder, std::vector<GameObject*>{safeArea->gameObject()});
}

// Leaving a level from its screens: through the real scene controller into the save file.
TEST_F(ResourceBarsTest, LeavingForTheMenuCostsAHeartAndARestartDoesNot) {
    struct Case {
        const char* what;
        UIButton* (*make)(RectTransform*);
        int hearts;
        int scene;
        std::vector<Event> analytics;
    };
    const Case cases[] = {
        {"restart",
         [](RectTransform* node) -> UIButton* {
             return node->gameObject()->AddComponent<RestartLevelButton>();
         },
         5,
         2,
         {{"level_restart", "1"}}},
        {"return to the menu",
         [](RectTransform* node) -> UIButton* {
             // Leaving counts as a failed level here: one heart of the five goes, level_failed is
             // sent and scene 1 opens.
             return node->gameObject()->AddComponent<ReturnToMainMenuButton>();
         },
         4,
         1,
         {{"level_failed", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to five hearts, whatever the case before this one spent.
        save->AdjustHeartAmount(5 - save->GetHeartAmount());
        AnalyticsHelper::ClearRecordedEvents();
        // Has to come before the button is made, since it builds a new safe area for the button to
        // sit on.
        engine.LoadSceneImmediately(1);
        auto* node = UiBuilder::ImageButton(safeArea, "button", {AnchorPreset::Center, {300, 120}, {}}, "")
                         ->gameObject()
                         ->GetComponent<RectTransform>();
        c.make(node);
        Tap(node);
        // The tap asks for the scene; this frame gives the load its turn.
        engine.RunFrame();
        EXPECT_EQ(Saved().heartAmount, c.hearts);
        EXPECT_EQ(engine.activeScene(), c.scene);
        EXPECT_EQ(AnalyticsHelper::RecordedEvents(), c.analytics);
    }
}

}  // namespace
}  // namespace gf::test
