// SPDX-License-Identifier: MIT
#include "MetaFixture.h"
#include "engine/json/JsonError.h"
#include "game/meta/ConfigAnswer.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace gf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An answer counts only if it is an object with a code; otherwise Parse returns nullopt and the
// caller ignores it. The code may be a number or a string holding one, and a null configuration
// counts as none. ErrorLine can be asked for even with code 0, and an error that is not text is
// printed as compact JSON.
TEST(ConfigAnswerTest, CodesAndMembers) {
    struct AnswerCase {
        const char* body;
        std::optional<int> code;  // nullopt: ignored answer
        bool hasConfig;
        std::string errorLine;
    };
    const AnswerCase cases[] = {
        {R"({"code": 0, "data": {"app_config": {"file_version": 8}}})", 0, true, "api error:0 message:"},
        {R"({"code": "9029"})", 9029, false, "api error:9029 message:"},
        {R"({"code": 12, "error": "bad app"})", 12, false, "api error:12 message:bad app"},
        {R"({"code": "-3", "error": {"why": 1}})", -3, false, R"(api error:-3 message:{"why":1})"},
        {R"({"code": 0, "data": {"app_config": null}})", 0, false, "api error:0 message:"},
        {R"({"data": {"app_config": {}}})", std::nullopt, false, ""},
        {R"([1, 2])", std::nullopt, false, ""},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.body);
        const std::optional<ConfigAnswer> answer = ConfigAnswer::Parse(c.body, "config");
        ASSERT_EQ(answer.has_value(), c.code.has_value());
        // Ignored answers end here, because the checks below read through the optional.
        if (!answer) continue;
        EXPECT_EQ(answer->code, *c.code);
        EXPECT_EQ(answer->appConfig.has_value(), c.hasConfig);
        EXPECT_EQ(answer->ErrorLine(), c.errorLine);
    }
}

TEST(ConfigAnswerTest, MalformedAnswersAreErrors) {
    // A code that is present but unusable throws, unlike a missing one. A string must be a number
    // from end to end, so "12x" is refused, and 3000000000 is refused because it does not fit a
    // 32-bit int.
    for (const char* body : {"not json", R"({"code": "abc"})", R"({"code": "12x"})", R"({"code": ""})",
                             R"({"code": 1.5})", R"({"code": 3000000000})", R"({"code": true})"}) {
        SCOPED_TRACE(body);
        EXPECT_THROW(ConfigAnswer::Parse(body, "config"), JsonError);
    }
}

TEST(ConfigAnswerTest, NewRecordMapsOntoTheConfiguration) {
    const auto answer = ConfigAnswer::Parse(
        R"({"code": 0,
            "data": {"app_config": {"file_version": 8, "NumberOfLevels": 3, "initAmount": {"100": 4}}}})",
        "config");
    ASSERT_TRUE(answer.has_value());
    const GameData data = answer->Record<GameData>("config");
    EXPECT_EQ(data.file_version, 8);
    EXPECT_EQ(data.initAmount.at(100), 4);
    // The text form of the configuration must parse back to an equal record, so it can be stored
    // and read again without loss.
    EXPECT_EQ(ParseJson<GameData>(answer->AppConfigText(), "copy"), data);
    // Code 0 without data still parses, and only asking for the record throws. Callers should
    // check `appConfig` before they ask for it.
    EXPECT_THROW(ConfigAnswer::Parse(R"({"code": 0})", "config")->Record<GameData>("config"), JsonError);
}

TEST(ConfigAnswerTest, NumbersOutsideWhatTheGameHoldsAreRefused) {
    struct Case {
        const char* record;
        const char* message;
    };
    const Case configurations[] = {
        {R"({"file_version": 9223372036854775807})",
         "file_version: expected a version from 0 to 9007199254740991, got 9223372036854775807"},
        {R"({"file_version": -1})", "file_version: expected a version from 0 to 9007199254740991, got -1"},
        {R"({"NumberOfLevels": 2147483647})", "NumberOfLevels: expected from 0 to 10000 levels, got 2147483647"},
        {R"({"NumberOfLevels": -3})", "NumberOfLevels: expected from 0 to 10000 levels, got -3"},
    };
    for (const Case& c : configurations) {
        // The exception is caught by hand because its text is checked too: the source name passed
        // to ParseJson, then the field, the allowed range and the refused value.
        try {
            (void)ParseJson<GameData>(c.record, "config");
            ADD_FAILURE() << "accepted " << c.record;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.what(), std::string("config: ") + c.message);
        }
    }
    const Case events[] = {
        {R"({"file_version": 9223372036854775807})",
         "file_version: expected a version from 0 to 9007199254740991, got 9223372036854775807"},
        {R"({"eventDuration": -9223372036854775808})",
         "eventDuration: expected a duration from 0 to 315360000 seconds, got -9223372036854775808"},
    };
    for (const Case& c : events) {
        try {
            (void)ParseJson<MainEventInfo>(c.record, "event");
            ADD_FAILURE() << "accepted " << c.record;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.what(), std::string("event: ") + c.message);
        }
    }
}

// A store that starts from a built-in configuration of version 5 which knows only level 2, at
// version 1. The downloader is replaced by one that just notes the requested level numbers, so
// tests can check what would be fetched without any network.
class RemoteConfigTest : public MetaFixture {
protected:
    RemoteConfigTest() {
        WriteBuiltInGameData({{"file_version", 5}, {"levelUpdate", {{"LevelVersions", {{"2", 1}}}}}});
        save = StartStore({}, [] { return LevelData{}; });
        // Development builds fetch no levels, so the flag is switched off for `downloads` to
        // receive anything.
        save->developmentBuild = false;
        save->SetLevelDownloader([this](int level) { downloads.push_back(level); });
    }

    static GameData Config(int version) {
        GameData data;
        data.file_version = version;
        data.NumberOfLevels = 3;
        // Against the built-in versions, level 1 is new, level 2 is unchanged at 1, and level 3 is
        // new at 2. An accepted update therefore fetches 1 and 3.
        data.levelUpdate = LevelUpdate{"https://levels.example/", 1, {{1, 1}, {2, 1}, {3, 2}}};
        return data;
    }

    SaveManager* save;
    std::vector<int> downloads;
};

TEST_F(RemoteConfigTest, NewerConfigurationReplacesTheOneInUseAndFetchesRaisedLevels) {
    save->UpdateGameData(Config(6));
    EXPECT_EQ(save->GetGameData(), Config(6));
    EXPECT_THAT(downloads, ElementsAre(1, 3));
}

TEST_F(RemoteConfigTest, AHugeLevelCountFetchesOnlyTheRaisedLevels) {
    GameData data = Config(6);
    // The fetch has to follow the entries of the version table, not count up to the number of
    // levels, or this update would loop over two billion times. Setting the field directly also
    // passes by the limit of 10000 that parsing applies.
    data.NumberOfLevels = std::numeric_limits<int>::max();
    save->UpdateGameData(data);
    EXPECT_THAT(downloads, ElementsAre(1, 3));
}

TEST_F(RemoteConfigTest, SameOrOlderVersionIsIgnored) {
    // The built-in version is 5, so 5 tests the equal case and 4 the older one: an update must be
    // strictly newer to be taken.
    for (int version : {5, 4}) {
        LogCapture log;
        save->UpdateGameData(Config(version));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "game data is ignored for old version"));
    }
    EXPECT_EQ(save->GetGameData().file_version, 5);
    // The built-in file sets no level count, so 0 shows that the 3 from the refused configuration
    // was not taken over.
    EXPECT_EQ(save->GetNumberOfLevels(), 0);
    EXPECT_THAT(downloads, IsEmpty());
}

TEST_F(RemoteConfigTest, DevelopmentBuildsDownloadNoLevels) {
    save->developmentBuild = true;
    save->UpdateGameData(Config(6));
    // Only the level downloads are held back; the new configuration itself is still put to use.
    EXPECT_EQ(save->GetGameData().file_version, 6);
    EXPECT_THAT(downloads, IsEmpty());
}

TEST_F(RemoteConfigTest, EventDefinitionFollowsTheSameVersionRule) {
    save->UpdateEventData({{"file_version", 2}, {"eventDuration", 60}});
    EXPECT_EQ(save->GetMainEventInfo().file_version, 2);
    EXPECT_FALSE(save->HasMainEvent()) << "a new definition does not open the event";
    LogCapture log;
    save->UpdateEventData({{"file_version", 2}, {"eventDuration", 99}});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "event data is ignored for old version"));
    // The second definition has the same version 2, so its 99 is dropped and 60 stays. Version 3
    // below brings the 99 in.
    EXPECT_EQ(save->GetMainEventInfo().eventDuration, 60);
    save->UpdateEventData({{"file_version", 3}, {"eventDuration", 99}});
    EXPECT_EQ(save->GetMainEventData()->at("eventDuration"), 99);
}

TEST_F(RemoteConfigTest, RefreshRunsShortlyAfterStartThenEveryHalfHour) {
    // This also destroys the store made by the fixture, so `save` must not be used in the rest of
    // this test.
    engine.DestroyAllObjects();
    int refreshes = 0;
    GameObject* object = GameObject::Create("SaveManager");
    // The object stays inactive until the build flag and the updater are set, so the store does
    // not become active with its default settings.
    object->SetActive(false);
    SaveManager* store = object->AddComponent<SaveManager>();
    store->developmentBuild = false;
    store->SetConfigUpdater([&refreshes] { ++refreshes; });
    object->SetActive(true);
    RunSeconds(0.05);
    EXPECT_EQ(refreshes, 0);
    RunSeconds(0.1);
    EXPECT_EQ(refreshes, 1);
    // The checks fall at about 0.05, 0.15, 1799.95 and 1800.15 seconds. The first refresh must
    // come between the first two and the second between the last two, which puts them about 1800
    // seconds apart.
    RunSeconds(1799.8);
    EXPECT_EQ(refreshes, 1);
    RunSeconds(0.2);
    EXPECT_EQ(refreshes, 2);
}

}  // namespace
}  // namespace gf::test
