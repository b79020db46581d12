// SPDX-License-Identifier: MIT
#include "NetFixture.h"
#include "engine/core/BuildInfo.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/LevelFiles.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The server answers under this path, and its length is the index at which the query must begin in
// a recorded request.
constexpr const char* kConfigPath = "/user/common/config";

// The second host ends in a slash, which must not lead to a double slash before the path.
TEST(ConfigManagerUrlTest, QueryKeysInTheServiceOrder) {
    EXPECT_EQ(
        ConfigManager::ConfigUrl("https://api.example.com", 16, 4, 12, 1, 0),
        "https://api.example.com/user/common/config?app_id=16&module_id=4&file_version=12&pkg_ver=1&bid=0");
    EXPECT_EQ(
        ConfigManager::ConfigUrl("https://api.example.com/", 99, 5, 0, 7, 3),
        "https://api.example.com/user/common/config?app_id=99&module_id=5&file_version=0&pkg_ver=7&bid=3");
}

// The prefix is treated as plain text: one that ends inside a query, like "v2?x=", still gets a
// slash before "12.json".
TEST(ConfigManagerUrlTest, LevelPrefixGetsOneSlash) {
    struct UrlCase {
        const char* prefix;
        int level;
        const char* url;
    };
    const UrlCase cases[] = {
        {"https://cdn.example.com/levels", 3, "https://cdn.example.com/levels/3.json"},
        {"https://cdn.example.com/levels/", 3, "https://cdn.example.com/levels/3.json"},
        {"https://cdn.example.com/v2?x=", 12, "https://cdn.example.com/v2?x=/12.json"},
    };
    for (const UrlCase& c : cases) EXPECT_EQ(ConfigManager::LevelUrl(c.prefix, c.level), c.url) << c.prefix;
}

TEST(NetSettingsTest, FileMembersAndTheCommandLineOverride) {
    const std::string path = (std::filesystem::temp_directory_path() / "gf-net-settings.json").string();
    ASSERT_TRUE(
        FileSystem::WriteFileAtomic(path, R"({"apiHost": "https://a.example", "worldTimeUrl": "http://t"})"));
    const NetSettings settings = NetSettings::LoadFile(path);
    EXPECT_EQ(settings.apiHost, "https://a.example");
    EXPECT_EQ(settings.worldTimeUrl, "http://t");

    LogCapture log;
    // A member of the wrong type and a text that is not JSON each log one error and leave the host
    // empty, which makes the 2 counted below. The missing file is loaded after that count and also
    // gives an empty host.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, R"({"apiHost": 12})"));
    EXPECT_EQ(NetSettings::LoadFile(path).apiHost, "");
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, "not json"));
    EXPECT_EQ(NetSettings::LoadFile(path).apiHost, "");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "broken settings are reported";
    EXPECT_EQ(NetSettings::LoadFile(path + ".missing").apiHost, "");
    std::filesystem::remove(path);
}

class ConfigManagerTest : public NetFixture {};

// Module 4 is the game configuration and module 5 the event definition. Each request names the
// version its own record has, 5 and 3 here, and with the marker file in the data folder both use
// app id 99.
TEST_F(ConfigManagerTest, RequestCarriesTheVersionInUseAndTheTestAppIdWithTheMarker) {
    Answer(kConfigPath, R"({"code": 9029})");
    WriteText(dataDir + "/" + std::string(MyApp::kTestConfigMarker), "");
    StartGame();
    Finish(ConfigManager::Instance().UpdateAsync());
    Finish(ConfigManager::Instance().UpdateEventAsync());
    EXPECT_THAT(server.Requests(),
                ElementsAre("/user/common/config?app_id=99&module_id=4&file_version=5&pkg_ver=1&bid=0",
                            "/user/common/config?app_id=99&module_id=5&file_version=3&pkg_ver=1&bid=0"));
}

// The position is compared with the length of the path, so the app id has to be the first query
// key. If it is not found, find returns npos and the check fails as well.
TEST_F(ConfigManagerTest, WithoutTheMarkerAReleaseBuildAsksForTheGameAppId) {
    Answer(kConfigPath, R"({"code": 9029})");
    StartGame();
    Finish(ConfigManager::Instance().UpdateAsync());
    ASSERT_EQ(server.Requests().size(), 1u);
    if (BuildInfo::kDebugBuild) {
        EXPECT_EQ(server.Requests()[0].find("?app_id=99&"), std::string(kConfigPath).size());
        GTEST_SKIP() << "a debug build always asks for the test app id";
    }
    EXPECT_EQ(server.Requests()[0].find("?app_id=16&"), std::string(kConfigPath).size());
}

TEST_F(ConfigManagerTest, NotChangedWritesNothing) {
    // The code is sent as a string here and as a number in the other tests; both forms must be
    // understood as "not changed".
    Answer(kConfigPath, R"({"code": "9029"})");
    SaveManager* save = StartGame();
    LogCapture log;
    Finish(ConfigManager::Instance().UpdateAsync());
    Finish(ConfigManager::Instance().UpdateEventAsync());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "file not changed."));
    EXPECT_FALSE(FileSystem::Exists(dataDir + "/GameData.json"));
    EXPECT_FALSE(FileSystem::Exists(dataDir + "/Events/MainEvent.json"));
    EXPECT_THAT(AnalyticsHelper::RecordedEvents(), IsEmpty());
    EXPECT_EQ(save->GetGameData().file_version, 5);
}

// The version sent, 5, equals the one in use. The file on disk is still replaced and the update
// reported, but the record in memory stays as it was.
TEST_F(ConfigManagerTest, EqualVersionReplacesTheFileButNotTheRecord) {
    const nlohmann::json sent = {{"file_version", 5},
                                 {"NumberOfLevels", 3},
                                 {"levelUpdate",
                                  {{"LevelUrlPrefix", "http://127.0.0.1:1/levels"},
                                   {"LevelVersions", {{"1", 4}, {"2", 4}, {"3", 4}}}}}};
    Answer(kConfigPath, ConfigAnswerText(sent));
    SaveManager* save = StartGame();
    LogCapture log;
    Finish(ConfigManager::Instance().UpdateAsync());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "game data updated"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "game data is ignored for old version"));
    // The text is optional and is dereferenced on the next line, so a missing file has to end the
    // test here.
    ASSERT_TRUE(ReadText(dataDir + "/GameData.json"));
    EXPECT_EQ(nlohmann::json::parse(*ReadText(dataDir + "/GameData.json")), sent);
    EXPECT_EQ(save->GetGameData().GetLevelUpdate().LevelUrlPrefix, "unused") << "the record in use stays";
    EXPECT_FALSE(log.Mentions("level url:")) << "no level is downloaded";
    ASSERT_EQ(AnalyticsHelper::RecordedEvents().size(), 1u);
    EXPECT_EQ(AnalyticsHelper::RecordedEvents()[0].name, "updated_config");
    EXPECT_EQ(AnalyticsHelper::RecordedEvents()[0].label, std::to_string(ConfigManager::AppId()));
}

// The parameter is appended to the level prefix, so each test runs once for every ending.
class LevelDownloadTest : public NetFixture, public ::testing::WithParamInterface<const char*> {};

// Version 6 is above 5, so the new record is taken over and its level versions are compared with
// the old ones. Levels 1 and 3 are raised and level 2 is not, which makes two downloads.
TEST_P(LevelDownloadTest, RaisedVersionsAreDownloaded) {
    const std::string suffix = GetParam();
    SaveManager* save = StartGame();
    Answer("/levels/1.json", validLevel);
    // Level 2 could be served as well, so its absence below comes from the version comparison and
    // not from a failed request.
    Answer("/levels/2.json", validLevel);
    Answer("/levels/3.json", validLevel);
    const nlohmann::json sent = {{"file_version", 6},
                                 {"NumberOfLevels", 3},
                                 {"levelUpdate",
                                  {{"LevelUrlPrefix", server.Url("/levels") + suffix},
                                   {"LevelVersions", {{"1", 1}, {"2", 1}, {"3", 2}}}}}};
    Answer(kConfigPath, ConfigAnswerText(sent));
    Finish(ConfigManager::Instance().UpdateAsync());
    // The update finishes before its level downloads do, so frames run until two levels have been
    // reported. The five frames after that give an unwanted third download the chance to show up.
    ASSERT_TRUE(RunFramesUntil(engine, [&] { return downloads.levels.size() >= 2; }));
    engine.RunFrames(5);

    EXPECT_EQ(save->GetGameData().file_version, 6);
    const std::vector<std::string> requests = server.Requests();
    // The first request is the one for the configuration. The levels may be asked for in either
    // order, hence the sort.
    std::vector<std::string> levelRequests(requests.begin() + 1, requests.end());
    std::sort(levelRequests.begin(), levelRequests.end());
    EXPECT_THAT(levelRequests, ElementsAre("/levels/1.json", "/levels/3.json"));
    EXPECT_EQ(ReadText(dataDir + "/Levels/1.json"), validLevel);
    EXPECT_EQ(ReadText(dataDir + "/Levels/3.json"), validLevel);
    EXPECT_FALSE(FileSystem::Exists(dataDir + "/Levels/2.json"));
    std::sort(downloads.levels.begin(), downloads.levels.end());
    EXPECT_THAT(downloads.levels, ElementsAre(1, 3));
    const std::vector<std::string> names = AnalyticsNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "updated_level"), 2);
}

// A prefix with a trailing slash and one without must lead to the same request paths.
INSTANTIATE_TEST_SUITE_P(Prefixes, LevelDownloadTest, ::testing::Values("", "/"));

TEST_F(ConfigManagerTest, ALevelThatFailsValidationIsNotWritten) {
    const std::string broken = R"({"Boards": 1})";
    // Confirms that the level loader refuses this text; if it were accepted, the rest of the test
    // would prove nothing about validation.
    ASSERT_FALSE(LevelFiles::Load(std::string_view(broken), "broken", ItemDatabaseSO::BuiltIn()).ok());
    // An older valid level 3 is in place beforehand, so the test can tell a kept file from an
    // overwritten one.
    WriteText(dataDir + "/Levels/3.json", validLevel);
    SaveManager* save = StartGame();
    Answer("/levels/1.json", validLevel);
    Answer("/levels/3.json", broken);
    Answer(kConfigPath, ConfigAnswerText({{"file_version", 6},
                                          {"NumberOfLevels", 3},
                                          {"levelUpdate",
                                           {{"LevelUrlPrefix", server.Url("/levels")},
                                            {"LevelVersions", {{"1", 1}, {"3", 2}}}}}}));
    LogCapture log;
    Finish(ConfigManager::Instance().UpdateAsync());
    // The two downloads end independently, so both results are awaited: level 1 reported as
    // downloaded and level 3 refused in the log.
    ASSERT_TRUE(RunFramesUntil(engine, [&] {
        return downloads.levels.size() == 1 && log.Mentions("downloaded level 3 is not valid");
    }));
    engine.RunFrames(5);
    // The configuration counts as updated even though one of its levels was refused.
    EXPECT_EQ(save->GetGameData().file_version, 6);
    EXPECT_EQ(ReadText(dataDir + "/Levels/1.json"), validLevel);
    EXPECT_EQ(ReadText(dataDir + "/Levels/3.json"), validLevel) << "the older file stays";
    EXPECT_THAT(downloads.levels, ElementsAre(1));
    EXPECT_TRUE(log.Mentions("downloaded level 3 is not valid"));
    EXPECT_TRUE(log.Mentions("level not used: "));
}

TEST_F(ConfigManagerTest, BadAnswersChangeNothing) {
    struct BadAnswer {
        const char* name;
        std::string body;
        const char* logged;  // a fragment of an error line; empty: nothing is logged
    };
    // An answer without a code is the one row that must stay silent. In the "too large" row the
    // padding alone is 5 MiB, so the whole body goes beyond that.
    const BadAnswer cases[] = {
        {"garbage", "<html>oops", "GameData"},
        {"server error", kServerError, "HTTP 500"},
        {"no code", R"({"data": {"app_config": {"file_version": 99}}})", ""},
        {"other code", R"({"code": 17, "error": "no such app"})", "api error:17 message:no such app"},
        {"app_config not an object", R"({"code": 0, "data": {"app_config": [1, 2]}})", "not a JSON object"},
        {"app_config of wrong types", R"({"code": 0, "data": {"app_config": {"file_version": "x"}}})",
         "file_version"},
        {"too large", "{\"code\": 0, \"pad\": \"" + std::string(5 * 1024 * 1024, 'p') + "\"}", "larger than"},
        {"never answers", kHang, "timed out"},
    };
    // One game serves all the rows. Each is compared with the same starting state, so a change
    // made by an earlier answer would show in the later rows too.
    SaveManager* save = StartGame();
    const GameData before = save->GetGameData();
    for (const BadAnswer& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(kConfigPath, c.body);
        LogCapture log;
        Finish(ConfigManager::Instance().UpdateAsync());
        engine.RunFrames(2);
        EXPECT_FALSE(FileSystem::Exists(dataDir + "/GameData.json"));
        EXPECT_EQ(save->GetGameData(), before);
        EXPECT_THAT(AnalyticsHelper::RecordedEvents(), IsEmpty());
        // An empty fragment means that no error may be logged at all; otherwise there must be at
        // least one error line and the fragment must appear in the log.
        if (*c.logged) {
            EXPECT_TRUE(log.Count(LogLevel::Error) >= 1 && log.Mentions(c.logged)) << c.logged;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        }
    }
}

// Version 4 is above the 3 in use, so the file, the parsed event info and the raw event data all
// have to change together.
TEST_F(ConfigManagerTest, NewerEventReplacesTheDefinition) {
    const nlohmann::json sent = {{"file_version", 4}, {"eventDuration", 500}, {"name", "spring"}};
    Answer(kConfigPath, ConfigAnswerText(sent));
    SaveManager* save = StartGame();
    LogCapture log;
    Finish(ConfigManager::Instance().UpdateEventAsync());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "event data updated"));
    // A missing file is read as JSON null, so the comparison fails normally instead of
    // dereferencing an empty optional.
    EXPECT_EQ(nlohmann::json::parse(ReadText(dataDir + "/Events/MainEvent.json").value_or("null")), sent);
    EXPECT_EQ(save->GetMainEventInfo().file_version, 4);
    EXPECT_EQ(save->GetMainEventData(), sent);
    ASSERT_EQ(AnalyticsHelper::RecordedEvents().size(), 1u);
    EXPECT_EQ(AnalyticsHelper::RecordedEvents()[0].name, "updated_event");
}

TEST_F(ConfigManagerTest, NoApiHostSendsNothing) {
    // The server is ready to answer, so an empty request list shows that nothing was sent.
    Answer(kConfigPath, R"({"code": 9029})");
    SaveManager* save = StartGame(false);
    Finish(ConfigManager::Instance().UpdateAsync());
    Finish(ConfigManager::Instance().UpdateEventAsync());
    Finish(ConfigManager::Instance().UpdateLevelsAsync(1));
    // The same has to hold for the refresh that starts from the save manager, which runs over the
    // following frames.
    WireRemoteConfig(*save);
    save->UpdateConfig();
    engine.RunFrames(10);
    EXPECT_THAT(server.Requests(), IsEmpty());

    // The override is set while the game is running and takes effect on the next update, so the
    // host is looked up for each update and not fixed at the start.
    NetSettings::apiHostOverride = server.Url();
    Finish(ConfigManager::Instance().UpdateAsync());
    EXPECT_EQ(server.Requests().size(), 1u) << "the command line's host wins";
}

TEST_F(ConfigManagerTest, TheSaveManagersRefreshGoesThroughTheService) {
    Answer(kConfigPath, R"({"code": 9029})");
    SaveManager* save = StartGame();
    WireRemoteConfig(*save);
    save->UpdateConfig();
    // Every refresh asks for both records; the scheduled one may join this one while the clock runs.
    auto asked = [&](const char* module) {
        const std::vector<std::string> requests = server.Requests();
        return std::count_if(requests.begin(), requests.end(),
                             [&](const std::string& r) { return r.find(module) != std::string::npos; });
    };
    ASSERT_TRUE(RunFramesUntil(engine, [&] { return asked("module_id=4") >= 1 && asked("module_id=5") >= 1; }));
    // The two counts add up to the whole list only if no other kind of request was sent.
    EXPECT_EQ(asked("module_id=4") + asked("module_id=5"), static_cast<long>(server.Requests().size()));
}

TEST_F(ConfigManagerTest, ShutdownWithARequestInFlight) {
    // The server holds the requests open, so they are still unanswered when the objects are
    // destroyed.
    Answer(kConfigPath, kHang);
    SaveManager* save = StartGame();
    WireRemoteConfig(*save);
    save->UpdateConfig();
    // At least these two; the scheduled refresh may add its own while the virtual clock runs ahead.
    WaitForRequests(2);
    // The objects go first and the server stops afterwards, so the requests end when their
    // starters no longer exist. The frames that follow let whatever is left run, and it must not
    // write a file.
    engine.DestroyAllObjects();
    server.Stop();
    engine.RunFrames(5);
    EXPECT_FALSE(FileSystem::Exists(dataDir + "/GameData.json"));
}

}  // namespace
}  // namespace gf::test
