// SPDX-License-Identifier: MIT
#include "MetaFixture.h"
#include "game/meta/SaveManager.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace gf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Drives SaveManager through real files. A test first writes the built-in configuration, a
// downloaded file or a player record, then starts or restarts the store, and compares what it
// holds in memory with what SavedUserData reads back from disk. That order matters, because the
// choice between sources is made when the store starts. LevelSourceTest extends the same setup
// with level files and a level generator, and tells the sources apart by a move count. The tests
// share the fixture's data and asset directories, so table-driven ones clear the files of the
// previous case first.
class SaveStoreTest : public MetaFixture {};

// Ids 100 and 103 land in the boosters, 105 and 106 in the power-ups. An id listed in initAmount
// starts with that amount, such as 3 for 105. Ids 103 and 106 appear in unlockLevel alone and
// start with 1, not with their unlock levels 4 and 5.
TEST_F(SaveStoreTest, FirstRunWritesANewPlayerWithTheConfiguredInventories) {
    WriteBuiltInGameData({{"file_version", 1},
                          {"initAmount", {{"100", 2}, {"105", 3}}},
                          {"unlockLevel", {{"103", 4}, {"106", 5}}}});
    SaveManager* save = StartStore();

    ASSERT_TRUE(Saved());
    const UserData saved = SavedUserData();
    EXPECT_EQ(saved, save->userData());
    EXPECT_EQ(saved.currentLevel, 1);
    EXPECT_EQ(saved.coinAmount, 2000);
    EXPECT_EQ(saved.heartAmount, 5);
    EXPECT_EQ(saved.maxHeartAmount, 5);
    EXPECT_EQ(saved.heartRefillTimeInSeconds, 600);
    EXPECT_TRUE(saved.isMusicOn && saved.isSfxOn && saved.isHintOn && saved.isNotificationOn);
    EXPECT_THAT(saved.BoosterAmounts,
                ElementsAre(Pair(100, BoosterData{2, false, 0, 0}), Pair(103, BoosterData{1, false, 0, 0})));
    EXPECT_THAT(saved.PowerUpAmounts, ElementsAre(Pair(105, 3), Pair(106, 1)));
    EXPECT_TRUE(saved.guideShowns.empty());
    EXPECT_FALSE(saved.eventProgress.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir + "/Events"));
    EXPECT_TRUE(std::filesystem::is_directory(dataDir + "/Levels"));
}

// The id lists given to the store outrank the configuration when a new record is filled.
TEST_F(SaveStoreTest, SceneIdListsDecideTheNewInventories) {
    WriteBuiltInGameData({{"initAmount", {{"100", 2}, {"105", 3}}}});
    engine.DestroyAllObjects();
    GameObject* object = GameObject::Create("SaveManager");
    // The component is added while the object is inactive, so that the id lists are in place
    // before activation starts the store and creates the record.
    object->SetActive(false);
    SaveManager* save = object->AddComponent<SaveManager>();
    save->SetIdsToInitialize({104, 100}, {107});
    object->SetActive(true);

    // Booster 104 has no configured amount and gets 1, while 100 takes its configured 2. The map
    // orders them by id, although 104 was listed first.
    EXPECT_THAT(save->userData().BoosterAmounts,
                ElementsAre(Pair(100, BoosterData{2, false, 0, 0}), Pair(104, BoosterData{1, false, 0, 0})));
    // Power-up 105 is configured with 3 but is not in the list, so it must not appear.
    EXPECT_THAT(save->userData().PowerUpAmounts, ElementsAre(Pair(107, 1)));
}

// Sets the fields to values that differ from a new player's, so that a field left out of the file
// would come back with its default and fail the comparison.
TEST_F(SaveStoreTest, UserDataKeepsEveryFieldThroughTheFile) {
    SaveManager* save = StartStore();
    UserData& data = save->userData();
    data.currentLevel = 42;
    data.coinAmount = 7;
    data.heartAmount = 3;
    data.starAmount = 9;
    data.hasUnlimitedHearts = true;
    // This value does not fit in 32 bits, so a narrower field or parser would change it.
    data.unlimitedHeartStartTime = 5'000'000'000;
    data.unlimitedHeartDuration = 3600;
    data.maxHeartAmount = 6;
    data.firstHeartNotBeingFullUnixTime = 1'767'225'000;
    data.heartRefillTimeInSeconds = 900;
    // The grant starts at Now(), so the catch-up at load finds no elapsed time to subtract. An
    // older start would be moved forward and the records would differ.
    data.BoosterAmounts = {{100, {4, true, Now(), 120}}, {103, {0, false, 0, 0}}};
    data.PowerUpAmounts = {{105, 2}, {108, 1}};
    data.isMusicOn = false;
    data.isSfxOn = false;
    data.isNotificationOn = false;
    data.isHintOn = false;
    data.isGuideShown = true;
    data.guideShowns = {{1, true}, {5, false}};
    data.showAdChance = 1;
    data.showAdTimes = 2;
    data.showReviewCount = 3;
    data.playAgainCount = 4;
    data.skipLevelAnimTimes = 5;
    data.levelTapHintShown = true;
    data.JoinedEvent = true;
    data.eventProgress = EventProgressData{7, 2, 1'767'000'000, 13, true};
    save->SaveUserData();
    // The variable data refers to the record inside the running store, so the copy has to be taken
    // before RestartStore replaces that store.
    const UserData written = data;

    save = RestartStore();
    EXPECT_EQ(save->userData(), written);
}

TEST_F(SaveStoreTest, ProgressRecordIsCreatedOnFirstUseWithTheCurrentTime) {
    SaveManager* save = StartStore();
    EventProgressData& progress = save->userData().GetEventProgressData();
    EXPECT_EQ(progress.eventStartUnixTime, Now());
    // Writing through the returned reference changes the stored record: the next call finds the 3
    // and does not create a second record.
    progress.curStep = 3;
    EXPECT_EQ(save->userData().GetEventProgressData().curStep, 3);
    EXPECT_FALSE(SavedUserData().eventProgress.has_value()) << "the accessor does not save";
}

struct VersionCase {
    const char* name;
    std::optional<int> downloaded;  // file_version of the downloaded file; nullopt: no file
    bool downloadedBroken;
    std::optional<int> builtIn;
    int expectedVersion;
    int expectedLevels;  // NumberOfLevels tells which record won: 100 downloaded, 200 built-in
};

// The built-in file replaces the download when its version is higher, as with 7 against 5. At 5
// against 5 the download stays. A download that cannot be parsed counts as absent, whatever
// version it claims.
TEST_F(SaveStoreTest, GameDataTakesTheStrictlyNewerVersion) {
    const VersionCase cases[] = {
        {"built-in newer", 5, false, 7, 7, 200},
        {"equal versions keep the download", 5, false, 5, 5, 100},
        {"download newer", 7, false, 5, 7, 100},
        {"no download", std::nullopt, false, 3, 3, 200},
        {"broken download", 9, true, 3, 3, 200},
        {"no built-in", 4, false, std::nullopt, 4, 100},
        {"nothing", std::nullopt, false, std::nullopt, 0, 0},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go before a case writes its own. Otherwise the case without a download would
        // still find version 7 from the case before it and expect 3 in vain.
        std::filesystem::remove(dataDir + "/GameData.json");
        std::filesystem::remove(assetsDir + "/resources/GameData.json");
        if (c.downloaded) {
            if (c.downloadedBroken) {
                // The text fails twice over, with a string where a number belongs and no closing
                // brace. Its version 9 would beat the built-in 3 if it were read in part.
                WriteText(dataDir + "/GameData.json", "{\"file_version\": 9, \"NumberOfLevels\": \"many\"");
            } else {
                WriteDownloadedGameData({{"file_version", *c.downloaded}, {"NumberOfLevels", 100}});
            }
        }
        if (c.builtIn) WriteBuiltInGameData({{"file_version", *c.builtIn}, {"NumberOfLevels", 200}});
        SaveManager* save = RestartStore();
        EXPECT_EQ(save->GetGameData().file_version, c.expectedVersion);
        EXPECT_EQ(save->GetNumberOfLevels(), c.expectedLevels);
        // With neither file the store still answers, with a default-constructed record and not an
        // error.
        if (c.expectedLevels == 0) {
            EXPECT_EQ(save->GetGameData(), GameData{});
        }
    }
}

TEST_F(SaveStoreTest, BuiltInConfigurationFileIsReadable) {
    Resources::SetAssetsRoot("");
    auto text = Resources::LoadText("GameData");
    ASSERT_TRUE(text.has_value());
    const GameData data = ParseJson<GameData>(*text, "GameData");
    EXPECT_GE(data.file_version, 1);
    EXPECT_FALSE(data.initAmount.empty());
    // An item granted at the start must also have an unlock level and an information entry, or the
    // rest of the game would look it up in vain.
    for (const auto& [id, amount] : data.initAmount) {
        EXPECT_TRUE(data.unlockLevel.contains(id)) << id;
        EXPECT_TRUE(data.BoosterInfos.contains(id)) << id;
    }
    EXPECT_TRUE(data.BoosterInfos.contains(1) && data.BoosterInfos.contains(2));
}

// Defaults are filled in by the accessors, member by member, and the parsed record stays as the
// file had it.
TEST_F(SaveStoreTest, GameDataAccessorsSupplyDefaultsForAbsentMembers) {
    const GameData empty = ParseJson<GameData>("{}", "GameData");
    EXPECT_EQ(empty.GetReward(), (Reward{20, 4}));
    EXPECT_EQ(empty.GetReviewConfig(), (ReviewConfig{3, 3, 3}));
    EXPECT_EQ(empty.GetLevelUpdate().LevelDataVersion, 1);
    EXPECT_FALSE(empty.reward.has_value()) << "the default is returned, not stored";

    const GameData set = ParseJson<GameData>(
        R"({"reward": {"baseCoin": 30},
            "BoosterInfos": {"2": {"Price": 90, "DescI": {"langMap": {"10": "life", "14": "vie"}}}}})",
        "GameData");
    // The file gives baseCoin alone, so 30 replaces the default 20 while the other member keeps
    // its default 4.
    EXPECT_EQ(set.GetReward(), (Reward{30, 4}));
    EXPECT_EQ(set.BoosterInfos.at(2).Price, 90);
    StringI18n::systemLanguage = 14;
    EXPECT_EQ(set.BoosterInfos.at(2).DescI.getString(), "vie");
    // The map has no entry for 22, so getString falls back to the text under 10.
    StringI18n::systemLanguage = 22;
    EXPECT_EQ(set.BoosterInfos.at(2).DescI.getString(), "life");
    // The language is a static member and outlives this test, so it is put back for the tests that
    // run later in the same process.
    StringI18n::systemLanguage = StringI18n::kEnglish;
}

// Catching up moves the start to the load time and shortens the duration by the same amount, so
// the end of the grant stays where it was.
TEST_F(SaveStoreTest, UnlimitedBoostersCatchUpWithTheClockAtLoad) {
    struct CatchUpCase {
        int64_t now;
        BoosterData expected;
    };
    // The grant starts at 1000 and lasts 500 seconds, so it ends at 1500. At 1200 there are 300
    // seconds left and at 1499 one. At 1500 itself it is over: the flag and both times are
    // cleared, but the amount of 3 stays.
    const CatchUpCase cases[] = {
        {1200, {3, true, 1200, 300}},
        {1499, {3, true, 1499, 1}},
        {1500, {3, false, 0, 0}},
        {1600, {3, false, 0, 0}},
    };
    for (const CatchUpCase& c : cases) {
        SCOPED_TRACE(c.now);
        UserData data;
        data.BoosterAmounts = {{100, {3, true, 1000, 500}}, {103, {2, false, 0, 0}}};
        SaveManager::CatchUpUnlimitedBoosters(data, c.now);
        EXPECT_EQ(data.BoosterAmounts.at(100), c.expected);
        // A booster without a running grant passes through unchanged.
        EXPECT_EQ(data.BoosterAmounts.at(103), (BoosterData{2, false, 0, 0}));
    }

    // Through the file: saved 200 s into a 500 s grant, loaded with 300 s left, not saved yet.
    UserData data;
    // Booster 104 was granted 600 seconds ago for 500, so it ran out 100 seconds before the load.
    data.BoosterAmounts = {{100, {3, true, Now() - 200, 500}}, {104, {1, true, Now() - 600, 500}}};
    SaveUserDataFile(data);
    SaveManager* save = StartStore();
    EXPECT_EQ(save->userData().BoosterAmounts.at(100), (BoosterData{3, true, Now(), 300}));
    EXPECT_EQ(save->userData().BoosterAmounts.at(104), (BoosterData{1, false, 0, 0}));
    EXPECT_EQ(SavedUserData(), data);
}

struct LevelSources {
    bool downloaded;
    bool downloadedBroken;
    bool builtIn;
    int expectedMoves;  // 11 downloaded, 22 built-in, 33 generated
    bool generated;
};

// Builds levels that differ from the default in MoveCount alone, so the count in the loaded level
// names the source it came from.
class LevelSourceTest : public SaveStoreTest {
protected:
    static std::string LevelText(int moves) {
        LevelData level;
        level.MoveCount = moves;
        return ObjectSerializer::Serialize(level);
    }
};

// Walks the fallback chain: a usable download wins, then the built-in level, and the generator
// runs when neither can be used.
TEST_F(LevelSourceTest, DownloadedThenBuiltInThenGenerated) {
    const LevelSources cases[] = {
        {true, false, true, 11, false}, {true, true, true, 22, false},   {false, false, true, 22, false},
        {true, true, false, 33, true},  {false, false, false, 33, true},
    };
    for (const LevelSources& c : cases) {
        SCOPED_TRACE(testing::Message() << c.downloaded << c.downloadedBroken << c.builtIn);
        // Clearing the data directory also deletes the player record, so the record is written
        // again below. It has to exist before the store starts, because level 12 decides which
        // file names are looked up.
        std::filesystem::remove_all(dataDir);
        std::filesystem::remove_all(assetsDir + "/levels");
        UserData player;
        player.currentLevel = 12;
        SaveUserDataFile(player);
        // The broken text is well-formed JSON that still does not decode as a level, so the
        // fallback covers wrong content as well as wrong syntax.
        if (c.downloaded)
            WriteText(dataDir + "/Levels/12.json", c.downloadedBroken ? "{\"Boards\": 1}" : LevelText(11));
        if (c.builtIn) WriteText(assetsDir + "/levels/12.json", LevelText(22));

        int generatorCalls = 0;
        LogCapture log;
        SaveManager* save = RestartStore({}, [&generatorCalls] {
            ++generatorCalls;
            LevelData level;
            level.MoveCount = 33;
            return level;
        });
        EXPECT_EQ(save->GetCurrentLevelData().MoveCount, c.expectedMoves);
        EXPECT_EQ(generatorCalls, c.generated ? 1 : 0);
        // The line is logged whenever the download is not used, also when the generator ends up
        // supplying the level. It shows that the built-in level was tried, not that it was found.
        EXPECT_EQ(log.Contains(LogLevel::Info, "user level assets:levels/12"),
                  !(c.downloaded && !c.downloadedBroken));
        EXPECT_EQ(log.Count(LogLevel::Error) > 0, c.downloadedBroken) << "a broken download is reported";
    }
}

// A decoder passed to StartStore replaces the default decoding. Returning nullopt rejects a file,
// and the store goes on to the next source as if the file were not there.
TEST_F(LevelSourceTest, DecoderDecidesWhetherAFileIsUsed) {
    WriteText(dataDir + "/Levels/1.json", LevelText(11));
    WriteText(assetsDir + "/levels/1.json", LevelText(22));
    std::vector<std::string> asked;
    SaveManager* save = StartStore(
        [&asked](const std::vector<uint8_t>& bytes, const std::string& fileName) -> std::optional<LevelData> {
            asked.push_back(fileName);
            if (asked.size() == 1) return std::nullopt;  // the download fails validation
            return ObjectSerializer::Deserialize<LevelData>(std::span<const uint8_t>(bytes), fileName);
        });
    EXPECT_EQ(save->GetCurrentLevelData().MoveCount, 22);
    ASSERT_EQ(asked.size(), 2u);
    // The decoder gets the full path for a download, but the resource name without an extension
    // for a built-in level.
    EXPECT_EQ(asked[0], dataDir + "/Levels/1.json");
    EXPECT_EQ(asked[1], "levels/1");
}

// With no level file and no generator supplied, the store still yields an empty level and reports
// the gap once.
TEST_F(LevelSourceTest, DefaultGeneratorLogsAnError) {
    LogCapture log;
    SaveManager* save = StartStore();
    EXPECT_EQ(save->GetCurrentLevelData().MoveCount, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(LevelSourceTest, LevelIndexChangesLoadTheNextLevelOnDemand) {
    int generated = 0;
    const auto generator = [&generated] {
        ++generated;
        return LevelData{};
    };
    SaveManager* save = StartStore({}, generator);
    // Starting the store already loads level 1. The checks for a new level that follow must reuse
    // it and leave the counter at 1.
    EXPECT_EQ(generated, 1);
    EXPECT_TRUE(save->HasNewLevel());
    EXPECT_EQ(generated, 1) << "the level is loaded once per index";

    // Removing the saved file turns Saved() into a check for a new write.
    ForgetSavedFile();
    // Zero and negative indexes are ignored: the index stays 1, nothing is written and the loaded
    // level remains valid.
    save->SetLevelIndex(0);
    save->SetLevelIndex(-3);
    EXPECT_FALSE(Saved()) << "SetLevelIndex(0) does not save";
    EXPECT_EQ(save->GetLevelIndex(), 1);
    EXPECT_TRUE(save->HasNewLevel());
    EXPECT_EQ(generated, 1);

    // Level 4 gets a file while level 3 has none. The counter staying at 1 therefore shows that
    // level 3 was passed over without being loaded.
    WriteText(assetsDir + "/levels/4.json", LevelText(44));
    save->SetLevelIndex(3);
    EXPECT_EQ(SavedUserData().currentLevel, 3);
    save->IncreaseLevelIndex();
    EXPECT_EQ(SavedUserData().currentLevel, 4);
    EXPECT_EQ(save->CurrentLevel(), "4");
    EXPECT_EQ(generated, 1) << "nothing loads before it is asked for";
    EXPECT_TRUE(save->HasNewLevel());
    EXPECT_EQ(save->GetCurrentLevelData().MoveCount, 44);

    // Scene loads run the same check.
    save->IncreaseLevelIndex();
    // Level 5 has no file, so the broadcast by itself must bring the generator's second run.
    bus->Broadcast<GameEvents::OnMenuSceneLoaded>();
    EXPECT_EQ(generated, 2);
}

// A level without a difficulty of its own gets a tenth of its number: 25 gives 2.5 and 7 gives
// 0.7. A positive value in the level, such as 1.5 at level 25, is used as it stands.
TEST_F(LevelSourceTest, DifficultyFallsBackToTheLevelNumber) {
    struct DifficultyCase {
        int level;
        float difficulty;
        float expected;
    };
    const DifficultyCase cases[] = {{25, 0.f, 2.5f}, {7, 0.f, 0.7f}, {7, -1.f, 0.7f}, {25, 1.5f, 1.5f}};
    float difficulty = 0.f;
    SaveManager* save = StartStore({}, [&difficulty] {
        LevelData level;
        level.Difficulty = difficulty;
        return level;
    });
    for (const DifficultyCase& c : cases) {
        SCOPED_TRACE(c.level);
        // The generator reads this variable when a level is loaded, so it has to be set before the
        // index changes.
        difficulty = c.difficulty;
        save->SetLevelIndex(c.level);
        ASSERT_TRUE(save->HasNewLevel());
        EXPECT_FLOAT_EQ(save->GetCurrentLevelDifficulty(), c.expected);
    }
}

TEST_F(SaveStoreTest, MainEventDefinitionTakesTheNewerVersion) {
    SaveManager* save = StartStore();
    EXPECT_FALSE(save->HasMainEvent());
    EXPECT_FALSE(save->GetMainEventData().has_value());

    // The name stands in the download alone, so finding it later shows that the whole record comes
    // from version 4 and is not merged with version 3.
    WriteText(dataDir + "/Events/MainEvent.json",
              R"({"file_version": 4, "eventDuration": 100, "name": "down"})");
    WriteText(assetsDir + "/resources/Events/MainEvent.json", R"({"file_version": 3, "eventDuration": 50})");
    LogCapture log;
    save = RestartStore();
    EXPECT_TRUE(save->HasMainEvent());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "found event data"));
    EXPECT_EQ(save->GetMainEventData()->at("name"), "down");
    EXPECT_EQ(save->GetMainEventInfo().eventDuration, 100);

    // Raising the built-in file to version 5, above the download's 4, turns the choice around, and
    // the duration of 50 follows from the same file.
    WriteText(assetsDir + "/resources/Events/MainEvent.json", R"({"file_version": 5, "eventDuration": 50})");
    save = RestartStore();
    EXPECT_EQ(save->GetMainEventInfo().file_version, 5);
    EXPECT_EQ(save->GetMainEventInfo().eventDuration, 50);
}

TEST_F(SaveStoreTest, SettingsAreSavedAndOnlyMusicIsAnnounced) {
    SaveManager* save = StartStore();
    save->SetMusic(false);
    save->SetSFX(false);
    save->SetHint(false);
    save->SetNotification(false);
    // Four settings change, but listeners hear about the music alone. Code that depends on another
    // setting has to read it from the store.
    EXPECT_THAT(recorder.heard, ElementsAre("music"));
    const UserData saved = SavedUserData();
    EXPECT_FALSE(saved.isMusicOn || saved.isSfxOn || saved.isHintOn || saved.isNotificationOn);
    save = RestartStore();
    EXPECT_FALSE(save->IsMusicOn() || save->IsSfxOn() || save->IsHintOn() || save->IsNotificationOn());
}

// A second store beside the first has no file of its own. Its changes are reported as an error and
// must not reach the player's record.
TEST_F(SaveStoreTest, ADuplicateStoreLeavesTheFilesAlone) {
    SaveManager* save = StartStore();
    save->AdjustCoinAmount(5);
    SaveManager* copy = GameObject::Create("SaveManager copy")->AddComponent<SaveManager>();
    LogCapture log;
    copy->AdjustCoinAmount(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the copy has nowhere to save";
    // Joining a missing base name with the extension would give this path in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists(".json"));
    // After a frame the first store is still the instance, and the file holds 2000 + 5 without the
    // coin added to the copy.
    engine.RunFrame();
    EXPECT_EQ(SaveManager::Instance(), save);
    EXPECT_EQ(SavedUserData().coinAmount, 2005);
}

}  // namespace
}  // namespace gf::test
