// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/AnalyticsService.h"
#include "game/app/SceneController.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/ui/ToastPanel.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/SavedUserData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Event = AnalyticsHelper::Event;

// Written into the test's own configuration as the unlock level of booster 101. Levels 1 to 4 lie
// below it and get free boosters on entering; level 5 does not.
constexpr int kThreshold = 5;

// The scene controller in a start scene of its own over a save store on real files (a fresh data folder
// and a configuration of the test's own); the menu and game scenes are empty, and every scene built is noted.
class SceneControllerTest : public EngineFixture {
protected:
    SceneControllerTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gf-flow-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // Data and assets get a folder each, so the save file and the configuration can be
        // replaced without touching the real ones. Both must exist before the link and the file
        // below are made.
        std::filesystem::create_directories(root + "/data");
        std::filesystem::create_directories(root + "/assets/resources");
        // The pop-ups' texts are set in the shipped font.
        std::filesystem::create_directory_symlink(Resources::AssetsRoot() + "/fonts", root + "/assets/fonts");
        Paths::SetDataDirectory(root + "/data");
        // Switched only after the link to the fonts is made, because until then the assets root
        // has to name the shipped folder.
        Resources::SetAssetsRoot(root + "/assets");
        LogUtil::SetLogEnabled(true);
        // Three of each booster to start with, so one charged pick shows as 2 and an untouched
        // stock as 3.
        const nlohmann::json gameData = {{"unlockLevel", {{"101", kThreshold}}},
                                         {"initAmount", {{"100", 3}, {"101", 3}, {"103", 3}}}};
        EXPECT_TRUE(FileSystem::WriteFileAtomic(root + "/assets/resources/GameData.json", gameData.dump()));
        // The constructor only registers the scenes. Nothing is built until a test loads scene 0,
        // usually through StartRun, so before that the pointers below are null.
        engine.SetScenes({{"Start",
                           [this] {
                               loads.push_back(0);
                               bus = GameObject::Create("EventManager")->AddComponent<EventManager>();
                               save = GameObject::Create("SaveManager")->AddComponent<SaveManager>();
                               // No pop-up template is set on the controller. A test that wants a
                               // toast sets the template itself, and the test of missing templates
                               // relies on their absence.
                               flow = GameObject::Create("SceneController")->AddComponent<SceneController>();
                           }},
                          {"Menu", [this] { loads.push_back(1); }},
                          {"Game", [this] { loads.push_back(2); }}});
    }
    ~SceneControllerTest() override {
        // Objects are destroyed before the service, the recorded events and the paths they use are
        // reset, and the folder goes last.
        engine.DestroyAllObjects();
        AnalyticsService::Reset();
        AnalyticsHelper::ClearRecordedEvents();
        Paths::SetDataDirectory("");
        Resources::SetAssetsRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // A fresh run on a fresh save: the start scene, then its first frame (menu loaded, service answered).
    void StartRun() {
        // The old save store has to be gone before its file is deleted, so that the next store
        // starts from nothing. On the first run there is no file, which the removal accepts
        // without an error.
        engine.DestroyAllObjects();
        std::filesystem::remove(root + "/data/UserData.json");
        AnalyticsHelper::ClearRecordedEvents();
        // Cleared before the load, so afterwards the list holds this run's scenes alone: 0, then
        // 1.
        loads.clear();
        engine.LoadSceneImmediately(0);
        engine.RunFrame();
    }
    UserData SavedUserData() const { return SavedUserDataIn(root + "/data/UserData.json"); }

    std::string root;
    // Not owned here: the start scene makes these objects anew on each run, so a pointer copied
    // before StartRun is dead after it.
    EventManager* bus = nullptr;
    std::vector<int> loads;
    SaveManager* save = nullptr;
    SceneController* flow = nullptr;
};

TEST(SceneControllerLabels, EnterGameHasTwoDecimalsAndScreenSizeIsHeightThenWidth) {
    // The seconds are rounded and not cut off, so 2.999 becomes 3.00, and whole numbers keep their
    // two decimals.
    const struct {
        double seconds;
        const char* label;
    } times[] = {{3.25, "3.25"}, {0.5, "0.50"}, {0.0, "0.00"}, {2.999, "3.00"}, {61.0, "61.00"}};
    for (const auto& t : times) EXPECT_EQ(SceneController::EnterGameLabel(t.seconds), t.label) << t.seconds;
    // The arguments are width, then height, while the label puts the height first.
    EXPECT_EQ(SceneController::ScreenSizeLabel(1080, 2400), "2400_1080");
    EXPECT_EQ(SceneController::ScreenSizeLabel(960, 540), "540_960");
}

TEST_F(SceneControllerTest, StartUpSendsTheTwoSdkEventsThenOpensTheMenu) {
    Screen::SetSize({1080, 2400});
    // Time has to pass before the run starts, as it is what enter_game reports: half a second
    // gives 0.50.
    RunSeconds(0.5);
    LogCapture log;
    StartRun();
    // Both events carry the flag true as their third field; the level events further down leave it
    // at its default.
    EXPECT_THAT(AnalyticsHelper::RecordedEvents(),
                ElementsAre(Event{"enter_game", "0.50", true}, Event{"screen_size", "2400_1080", true}));
    EXPECT_TRUE(log.Mentions("enter_game in 0.5 seconds")) << "the real time since launch";
    EXPECT_THAT(loads, ElementsAre(0, 1));
    EXPECT_EQ(engine.activeScene(), 1);
}

TEST_F(SceneControllerTest, TheAnalyticsServiceStartsOnlyWhenItsDependenciesAreAvailable) {
    using Status = AnalyticsService::DependencyStatus;
    for (const Status status : {Status::Available, Status::UnavailableMissing}) {
        SCOPED_TRACE(AnalyticsService::StatusName(status));
        const bool available = status == Status::Available;
        AnalyticsService::Reset();
        // Set before the start scene is loaded, so the controller's check meets this status and
        // not the one from the case before.
        AnalyticsService::SetDependencyStatus(status);
        LogCapture log;
        engine.DestroyAllObjects();
        engine.LoadSceneImmediately(0);
        // Right after the load the flag must still be false, even when the service is available;
        // code that needs the service cannot count on it in the start scene.
        EXPECT_FALSE(flow->AnalyticsServiceReady) << "the check answers later, on the main thread";
        engine.RunFrame();
        engine.RunFrame();

        EXPECT_EQ(flow->AnalyticsServiceReady, available);
        const AnalyticsService::Setup& setup = AnalyticsService::setup();
        EXPECT_EQ(setup.uncaughtExceptionsFatal, available);
        EXPECT_EQ(setup.crashUserId, available ? "0" : "");
        EXPECT_EQ(setup.collectionEnabled, available);
        EXPECT_EQ(setup.loggedEvents,
                  available ? std::vector<std::string>{"login"} : std::vector<std::string>{});
        const bool errorNamesTheStatus =
            std::any_of(log.lines().begin(), log.lines().end(), [](const LogCapture::Line& line) {
                return line.level == LogLevel::Error &&
                       line.text.find("UnavailableMissing") != std::string::npos;
            });
        // Comparing the two flags checks both directions: the status is named in an error when the
        // service is missing, and no such error appears when it is there.
        EXPECT_EQ(errorNamesTheStatus, !available);
        EXPECT_EQ(engine.activeScene(), 1) << "the game goes on either way";
    }
}

TEST_F(SceneControllerTest, MainEventGoalRemovalsOfOneItemAddUp) {
    StartRun();
    bus->Broadcast<GameEvents::OnMainEventGoalRemoval>(7, 2);
    bus->Broadcast<GameEvents::OnMainEventGoalRemoval>(7, 3);
    bus->Broadcast<GameEvents::OnMainEventGoalRemoval>(9, 1);
    // Item 7 sums to 2 + 3 = 5, and item 9 keeps an entry of its own.
    EXPECT_EQ(flow->CollectedItems, (std::map<int, int>{{7, 5}, {9, 1}}));
}

TEST_F(SceneControllerTest, PickedBoostersAreHandedOverOnceAndNoneWhenNothingIsPicked) {
    StartRun();
    // Nothing picked gives no list at all and not an empty one. The level tells the two apart:
    // without a list it keeps its own boosters.
    EXPECT_EQ(flow->GetBoostersUsedThisLevel(), std::nullopt);
    bus->Broadcast<GameEvents::OnBoosterUsed>(103);
    bus->Broadcast<GameEvents::OnBoosterUsed>(100);
    bus->Broadcast<GameEvents::OnBoosterUsed>(104);
    bus->Broadcast<GameEvents::OnBoosterRemoved>(104);
    // Picked as 103, 100 and 104, with 104 taken back: the rest comes out in ascending order and
    // not in the order of picking.
    EXPECT_EQ(flow->GetBoostersUsedThisLevel(), (std::vector<int>{100, 103}));
    // The first read emptied the picks, so a booster cannot be handed to two levels.
    EXPECT_EQ(flow->GetBoostersUsedThisLevel(), std::nullopt);
}

// Every level event, from a run that has played a level: the scene it asks for, what it charges and
// sends, the flags, and what reaches the save file.
TEST_F(SceneControllerTest, EachLevelEventDoesItsBookkeepingAndOpensItsScene) {
    using Send = std::function<void(EventManager&)>;
    // The bus is a parameter and not captured, because each case starts a new run with a new bus.
    const Send enter = [](EventManager& b) { b.Broadcast<GameEvents::OnPlayButtonPressed>(); };
    const Send restart = [](EventManager& b) { b.Broadcast<GameEvents::OnLevelRestart>(); };
    const Send fail = [](EventManager& b) { b.Broadcast<GameEvents::OnLevelFailed>(); };
    const Send back = [](EventManager& b) { b.Broadcast<GameEvents::OnReturnToMainMenu>(); };
    const Send complete = [](EventManager& b) { b.Broadcast<GameEvents::OnLevelCompleted>(); };
    using Boosters = std::map<int, int>;  // 100, 101 and 103 after the event
    const Boosters untouched{{100, 3}, {101, 3}, {103, 3}};
    struct Case {
        const char* name;
        int level = 3;
        std::vector<int> picked = {};
        Send send;
        std::vector<int> loads = {};
        // Has no default, so a case has to state the stock it expects, even when nothing is
        // charged.
        Boosters boosters;
        std::vector<Event> analytics = {};
        std::optional<std::vector<int>> handedOver = std::nullopt;
        // The run sets the completed flag to true before the event, so false here means that the
        // event cleared it. The collected items likewise start out filled, and kept means that
        // they survived.
        bool completed = false, returned = false, collectedKept = false;
        // The defaults equal the values in place before the event, so a case names only what its
        // event changes.
        int hearts = 5, coinReward = 40, playAgainCount = 2;
    };
    // The initialisers have to follow the order of the members. In the second case level 1 is
    // below 5 and TNT is picked: 100 drops from 3 to 2, rocket 101 is added free with its stock
    // still at 3, and both are handed over.
    const Case cases[] = {
        {.name = "enter below the threshold, nothing picked: a free TNT and rocket",
         .send = enter,
         .loads = {2},
         .boosters = untouched,
         .analytics = {{"enter_level", "3"}},
         .handedOver = std::vector<int>{100, 101},
         .completed = true},
        {.name = "enter below the threshold with TNT picked: only the pick is charged",
         .level = 1,
         .picked = {100},
         .send = enter,
         .loads = {2},
         .boosters = {{100, 2}, {101, 3}, {103, 3}},
         .analytics = {{"enter_level", "1"}},
         .handedOver = std::vector<int>{100, 101},
         .completed = true},
        {.name = "enter at the threshold: picks charged, nothing free",
         .level = kThreshold,
         .picked = {103},
         .send = enter,
         .loads = {2},
         .boosters = {{100, 3}, {101, 3}, {103, 2}},
         .analytics = {{"enter_level", "5"}},
         .handedOver = std::vector<int>{103},
         .completed = true},
        {.name = "restart below the threshold: picks charged, nothing free",
         .picked = {103},
         .send = restart,
         .loads = {2},
         .boosters = {{100, 3}, {101, 3}, {103, 2}},
         .handedOver = std::vector<int>{103}},
        {.name = "restart with nothing picked charges nothing",
         .send = restart,
         .loads = {2},
         .boosters = untouched},
        {.name = "fail: one heart and the pending coins lost, back to the menu",
         .send = fail,
         .loads = {1},
         .boosters = untouched,
         .analytics = {{"level_failed", "3"}},
         .returned = true,
         .hearts = 4,
         .coinReward = 0},
        {.name = "return to the menu",
         .send = back,
         .loads = {1},
         .boosters = untouched,
         .completed = true,
         .returned = true,
         .collectedKept = true},
        {.name = "complete: retries reset and saved, no scene change",
         .send = complete,
         .boosters = untouched,
         .completed = true,
         .collectedKept = true,
         .playAgainCount = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        // Changed in memory only; the call below writes it to the file together with the level.
        save->userData().playAgainCount = 2;
        save->SetLevelIndex(c.level);  // saves both
        save->AdjustCoinReward(40);
        // The controller made by StartRun holds the picks, so they have to come after it.
        for (int id : c.picked) bus->Broadcast<GameEvents::OnBoosterUsed>(id);
        // Something must be collected beforehand, or an event that clears the items could not be
        // told from one that keeps them.
        bus->Broadcast<GameEvents::OnMainEventGoalRemoval>(7, 2);
        flow->IsLevelCompleted = true;  // the level before this one was won
        // Start-up has already sent events and opened scenes 0 and 1; from here on only the work
        // of the event is recorded.
        AnalyticsHelper::ClearRecordedEvents();
        loads.clear();

        c.send(*bus);
        // The scene change is carried out in a frame, so the loads are read only after one has
        // run.
        engine.RunFrame();

        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(AnalyticsHelper::RecordedEvents(), c.analytics);
        EXPECT_EQ(flow->IsLevelCompleted, c.completed);
        EXPECT_EQ(flow->IsReturnFromGamePlay, c.returned);
        EXPECT_EQ(flow->CollectedItems.empty(), !c.collectedKept);
        // Read back from disk, which proves that the event saved its changes. The coin reward and
        // the flags are taken from the live objects instead.
        const UserData saved = SavedUserData();
        EXPECT_EQ(saved.currentLevel, c.level);
        EXPECT_EQ(saved.heartAmount, c.hearts);
        for (const auto& [id, amount] : c.boosters)
            EXPECT_EQ(saved.BoosterAmounts.at(id).boosterAmount, amount) << id;
        EXPECT_EQ(saved.playAgainCount, c.playAgainCount);
        EXPECT_EQ(save->GetCoinReward(), c.coinReward);
        // This read empties the picks, so it can be made just once in each case.
        EXPECT_EQ(flow->GetBoostersUsedThisLevel(), c.handedOver);
    }
}

// The messages of the live toasts under `parent`, oldest first.
std::vector<std::string> Toasts(GameObject* parent) {
    std::vector<std::string> messages;
    // Collects each text below the parent, so it fits parents that hold nothing but toasts with
    // one text each.
    for (Text* text : parent->GetComponentsInChildren<Text>()) messages.push_back(text->text);
    return messages;
}

TEST_F(SceneControllerTest, ToastsShowTheirMessageAndEachGoesAfterTwoOrFourSeconds) {
    StartRun();
    flow->toastPanelPrefab = ToastPanel::Create;
    GameObject* safeArea = UiBuilder::CreateCanvas("Canvas")->gameObject();
    // Shown at 0 s and due to go at 4 s; the short one follows at 1 s and is due at 3 s. The
    // checks fall just before and after each end: 2.95, 3.05, 3.95 and 4.05 s.
    flow->ShowToast(safeArea, "long", true);
    RunSeconds(1.0);
    flow->ShowToast(safeArea, "short", false);
    EXPECT_THAT(Toasts(safeArea), ElementsAre("long", "short"));
    RunSeconds(1.95);
    EXPECT_THAT(Toasts(safeArea), ElementsAre("long", "short"));
    RunSeconds(0.1);
    EXPECT_THAT(Toasts(safeArea), ElementsAre("long")) << "the short one went after 2 s";
    RunSeconds(0.9);
    EXPECT_THAT(Toasts(safeArea), ElementsAre("long"));
    RunSeconds(0.1);
    EXPECT_THAT(Toasts(safeArea), IsEmpty()) << "the long one went after 4 s";
    EXPECT_EQ(safeArea->transform()->childCount(), 0) << "destroyed, not only hidden";
}

TEST_F(SceneControllerTest, AToastTakenByASceneLoadEndsQuietly) {
    StartRun();
    flow->toastPanelPrefab = ToastPanel::Create;
    flow->ShowToast(UiBuilder::CreateCanvas("Canvas")->gameObject(), "bye", false);
    LogCapture log;
    // The load takes the canvas away with the toast still on it.
    engine.LoadScene(2);
    // Longer than the toast's two seconds, so its end falls due after the panel is gone and any
    // error from that would be logged.
    RunSeconds(3.0);
    // The first line is printed on failure; the check for an empty log keeps front() from being
    // called on nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.lines().empty() ? "" : log.lines().front().text);
}

TEST_F(SceneControllerTest, APanelWithoutItsTemplateOrParentLogsAndOpensNothing) {
    StartRun();
    GameObject* parent = UiBuilder::CreateCanvas("Canvas")->gameObject();
    const struct {
        std::function<void()> show;
        const char* error;
    } cases[] = {
        {[&] { flow->ShowBuyHeartPanel(parent); }, "cannot show the buy heart panel: no template"},
        {[&] { flow->ShowRatePanel(parent); }, "cannot show the rate panel: no template"},
        {[&] { flow->ShowFeedBackPanel(parent); }, "cannot show the feedback panel: no template"},
        {[&] { flow->ShowToast(parent, "hi", false); }, "cannot show the toast: no template"},
        {[&] {
             // The template stays set from here on, so the toast case without a template has to
             // run before this one.
             flow->toastPanelPrefab = ToastPanel::Create;
             flow->ShowToast(nullptr, "hi", false);
         },
         "cannot show the toast: no parent node"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message from an earlier case cannot satisfy this one.
        LogCapture log;
        c.show();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.error;
        // The parent is shared by the cases, so a panel opened by one of them would fail this
        // check there and in those that follow.
        EXPECT_EQ(parent->transform()->childCount(), 0) << c.error;
    }
}

TEST_F(SceneControllerTest, TheGrayMaterialGreysAnImageAndUnknownShadersAreRefused) {
    Image* icon = UiBuilder::AddImage(
        UiBuilder::Node(UiBuilder::CreateCanvas("Canvas")->gameObject(), "icon", {}), "boosters/tnt");
    icon->SetMaterial(SceneController::grayMaterial());
    EXPECT_TRUE(icon->grayscale);
    LogCapture log;
    icon->SetMaterial(UiMaterial{"Custom/Glow"});
    EXPECT_TRUE(icon->grayscale) << "an unknown shader leaves the look alone";
    EXPECT_TRUE(log.Mentions("no shader named Custom/Glow"));
    // A material without a shader name brings the plain look back, so the grey can be undone.
    icon->SetMaterial(UiMaterial{});
    EXPECT_FALSE(icon->grayscale);
}

}  // namespace
}  // namespace gf::test
