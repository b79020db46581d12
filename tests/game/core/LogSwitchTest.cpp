// SPDX-License-Identifier: MIT
#include "game/core/LogUtil.h"
#include "game/core/MyApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// A shared-storage folder of its own, with the marker files a tester would place.
class LogSwitchTest : public ::testing::Test {
protected:
    // The process id keeps the marker files of test programs running at the same time apart.
    LogSwitchTest()
        : storage(fs::temp_directory_path() / ("gleamfall-markers-" + std::to_string(::getpid()))) {
        fs::create_directories(storage);
    }
    ~LogSwitchTest() override {
        fs::remove_all(storage);
        // The switches are static and outlive the fixture, so they are turned off here for the
        // tests that follow.
        MyApp::DebugMode = MyApp::LogMode = false;
        LogUtil::SetLogEnabled(false);
    }

    // Opening the stream creates the file. The folder must exist already, because a file stream
    // does not create one.
    void Place(std::string_view marker) { std::ofstream(storage / marker) << ""; }

    MyApp::Startup StartupFor(bool debugBuild) {
        MyApp::Startup startup;
        startup.sharedStorageDirectory = storage.string();
        startup.debugBuild = debugBuild;
        // The three hooks write to one list, so a test can check their order as well as their
        // arguments. They capture the fixture, so the startup data must not be used after it is
        // gone.
        startup.initAnalyticsBridge = [this](int appId, const std::string& channel) {
            calls.push_back("analytics " + std::to_string(appId) + " '" + channel + "'");
        };
        startup.setAnalyticsBridgeLog = [this](bool on) {
            calls.push_back(on ? "bridge log on" : "bridge log off");
        };
        startup.initAdManager = [this] { calls.push_back("ads"); };
        return startup;
    }

    fs::path storage;
    std::vector<std::string> calls;
};

TEST_F(LogSwitchTest, StartUpHookSetsSwitchesFromBuildTypeAndMarkers) {
    struct Case {
        const char* name;
        bool debugBuild;
        std::vector<std::string_view> markers;
        // The cases show three separate rules. Debug mode follows the test marker or a debug
        // build, log mode the log marker or a debug build, and the bridge log the log marker
        // alone. A debug build without markers therefore gives true, true, false.
        bool debugMode, logMode, bridgeLog;
    };
    const Case cases[] = {
        {"release, no markers", false, {}, false, false, false},
        {"release, log marker only", false, {MyApp::kLogMarker}, false, true, true},
        {"release, test marker only", false, {MyApp::kTestMarker}, true, false, false},
        {"debug build, no markers", true, {}, true, true, false},
        {"debug build, log marker", true, {MyApp::kLogMarker}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Markers of the previous case would switch things on in this one, so each case starts
        // with an empty folder.
        fs::remove_all(storage);
        fs::create_directories(storage);
        for (auto marker : c.markers) Place(marker);
        calls.clear();
        LogCapture log;

        MyApp::BeforeFirstSceneLoaded(StartupFor(c.debugBuild));

        EXPECT_EQ(MyApp::DebugMode, c.debugMode);
        EXPECT_EQ(MyApp::LogMode, c.logMode);
        EXPECT_EQ(LogUtil::enabled, c.logMode);
        // The first line is expected in the release cases with logging off too, so it does not
        // depend on the log switch.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().front().text, "Before first Scene loaded");
        // Compares the whole list: the bridge log is set explicitly even when it is off, after
        // analytics and before ads.
        const std::vector<std::string> expected = {"analytics 16 ''",
                                                   c.bridgeLog ? "bridge log on" : "bridge log off", "ads"};
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(LogSwitchTest, TestConfigMarkerOrDebugBuildSelectsTheTestConfiguration) {
    EXPECT_FALSE(MyApp::UseTestConfig(storage.string(), false));
    EXPECT_TRUE(MyApp::UseTestConfig(storage.string(), true));
    // Placed last because the marker stays in the folder and would hide the result for a release
    // build without one.
    Place(MyApp::kTestConfigMarker);
    EXPECT_TRUE(MyApp::UseTestConfig(storage.string(), false));
}

TEST_F(LogSwitchTest, InformationIsWrittenOnlyWhenEnabledButErrorsAlways) {
    // In a debug build the two quiet lines would be written as well, and the count below would not
    // hold.
    if (BuildInfo::kDebugBuild) GTEST_SKIP() << "debug builds always log";
    LogCapture log;
    LogUtil::Log("quiet");
    LogUtil::LogFormat("quiet {}", 2);
    LogUtil::LogError("loud");
    LogUtil::SetLogEnabled(true);
    LogUtil::LogFormat("level {} started", 3);
    // Of the four messages only the error and the one after switching on remain. Lines dropped
    // earlier do not come back when logging is enabled.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "loud");
    EXPECT_EQ(log.lines()[1].text, "level 3 started");
}

TEST_F(LogSwitchTest, AfterSceneHooksOnlyLog) {
    LogCapture log;
    MyApp::AfterFirstSceneLoaded();
    MyApp::OnRuntimeMethodLoad();
    // Exactly one line for each hook, in the order of the calls.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "After first Scene loaded");
    EXPECT_EQ(log.lines()[1].text, "RuntimeMethodLoad: After first Scene loaded");
}

}  // namespace
}  // namespace gf::test
