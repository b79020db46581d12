// SPDX-License-Identifier: MIT
#include "MetaFixture.h"
#include "game/meta/UserDataStore.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <random>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Damages the player record on disk and checks what UserDataStore and SaveManager make of it:
// values out of range, files that cannot be read or decoded, a missing file, and a process killed
// while saving. Several tests call PlayTwoChanges first, which leaves 2200 coins in the file and
// 2100 in the backup, so the coins after a restart tell which of the two was loaded. The damage is
// done between that run and the restart. Afterwards the tests look at the record, the files left
// in the directory and the log.
class UserDataSafetyTest : public MetaFixture {
protected:
    // Names in the data directory that start with `prefix`, sorted.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const std::string& name : FileSystem::ListFiles(dataDir)) {
            if (name.starts_with(prefix)) names.push_back(name);
        }
        return names;
    }
    // A missing file yields a marker text, so a comparison fails with a readable message and does
    // not touch an empty optional.
    std::string ReadFile(const std::string& name) const {
        return FileSystem::ReadText(dataDir + "/" + name).value_or("<missing>");
    }

    // A run that changed the coins twice: the file holds 2200, the backup the save before, 2100.
    void PlayTwoChanges() {
        SaveManager* save = RestartStore({}, [] { return LevelData{}; });
        save->AdjustCoinAmount(100);
        save->AdjustCoinAmount(100);
        ASSERT_EQ(SavedUserData().coinAmount, 2200);
    }
};

// Values out of range are moved to the nearest limit one by one, and the rest of the record is
// kept. The file counts as readable, so the backup plays no part.
TEST_F(UserDataSafetyTest, AbsurdSavedValuesAreClampedWithALineEachAndTheGameStarts) {
    constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
    UserData absurd;
    absurd.currentLevel = std::numeric_limits<int>::max();
    absurd.coinAmount = -5;
    absurd.heartAmount = -1;
    absurd.firstHeartNotBeingFullUnixTime = kMax64;
    absurd.heartRefillTimeInSeconds = std::numeric_limits<int>::max();
    absurd.unlimitedHeartDuration = kMin64;
    // Start and duration are both at the 64-bit maximum, so adding them unclamped would overflow.
    absurd.BoosterAmounts[100] = BoosterData{-7, true, kMax64, kMax64};
    SaveUserDataFile(absurd);

    LogCapture log;
    SaveManager* save = RestartStore({}, [] { return LevelData{}; });
    EXPECT_EQ(save->GetCurrentLevel(), 10000);
    EXPECT_EQ(save->GetCoinAmount(), 0);
    EXPECT_EQ(save->GetHeartAmount(), 0);
    // The timers' sums stay in range (the sanitizer build aborts on an overflow).
    EXPECT_GT(save->GetHeartRefillRemainingSeconds(), 0);
    // A change makes the store save, which lets the clamped values be read from the file. The
    // coins went from -5 to 0, so 10 more give exactly 10.
    save->AdjustCoinAmount(10);
    const UserData saved = SavedUserData();
    EXPECT_EQ(saved.coinAmount, 10);
    // The refill time is capped at one day, 86400 seconds.
    EXPECT_EQ(saved.heartRefillTimeInSeconds, 24 * 3600);
    EXPECT_EQ(saved.unlimitedHeartDuration, 0);
    EXPECT_EQ(saved.firstHeartNotBeingFullUnixTime, 32'503'680'000);
    EXPECT_EQ(saved.BoosterAmounts.at(100).boosterAmount, 0);
    for (const char* field : {"currentLevel", "coinAmount", "heartAmount", "firstHeartNotBeingFullUnixTime",
                              "heartRefillTimeInSeconds", "unlimitedHeartDuration", "BoosterAmounts[100].boosterAmount",
                              "BoosterAmounts[100].unlimitedStartTime", "BoosterAmounts[100].unlimitedDuration"}) {
        // The colons around the name make it match as a whole, so a field whose name is part of a
        // longer one is not counted for it. Exactly one line per field is expected.
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                [&](const LogCapture::Line& line) {
                                    return line.text.find(std::string(": ") + field + ": ") != std::string::npos;
                                }),
                  1)
            << field;
    }
    EXPECT_TRUE(log.Mentions("UserData.json: coinAmount: -5 is out of range [0, 1000000000]; using 0"));
}

// A path that exists but is not a regular file may still be the player's data in some form, so the
// store neither replaces it nor falls back to the backup, and it stops saving for the run.
TEST_F(UserDataSafetyTest, AnUnreadableSaveIsLeftAloneAndTheBackupIsNotRestored) {
    // Opening the fifo for reading would block without a writer, and /dev/zero has no end. The
    // store has to look at the kind of file before it reads.
    const std::function<void(const std::string&)> unreadable[] = {
        [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
        [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
        [](const std::string& path) { std::filesystem::create_directory(path); },
    };
    for (const auto& make : unreadable) {
        PlayTwoChanges();
        const std::string backup = ReadFile("UserData.json.bak");
        // The path has to be free, because the calls that make the replacement do not overwrite an
        // existing file.
        ForgetSavedFile();
        make(UserDataFile());
        // This looks at the link itself. Following it would report the device behind it and miss a
        // link that had been replaced.
        const auto kind = std::filesystem::symlink_status(UserDataFile()).type();

        LogCapture log;
        SaveManager* save = RestartStore({}, [] { return LevelData{}; });
        // Asks for a save that must not happen. Writing here would put a regular file in place of
        // what was found.
        save->AdjustCoinAmount(100);
        EXPECT_TRUE(log.Mentions("cannot be read (cannot read " + UserDataFile() +
                                 ": not a regular file); it is left as it is and this run's progress is not saved"));
        EXPECT_EQ(std::filesystem::symlink_status(UserDataFile()).type(), kind);
        EXPECT_EQ(ReadFile("UserData.json.bak"), backup);
        EXPECT_THAT(FilesStartingWith("UserData.json.corrupt"), IsEmpty());
        std::filesystem::remove(UserDataFile());
        // The backup has to go as well. Otherwise the next round would restore its 2100 coins, and
        // PlayTwoChanges would end at 2300 and not 2200.
        std::filesystem::remove(UserDataFile() + ".bak");
    }
}

// The backup is one save behind the file: the saves hold 2000, 2100 and 2200 coins in turn, so
// 2100 is the one kept. No temporary file may remain beside the two.
TEST_F(UserDataSafetyTest, EverySaveKeepsThePreviousOneAsBackup) {
    PlayTwoChanges();
    auto backup = FileSystem::ReadBytes(UserDataFile() + ".bak");
    ASSERT_TRUE(backup.has_value());
    EXPECT_EQ(UserDataStore::Decode(*backup, "bak")->coinAmount, 2100);
    EXPECT_THAT(FilesStartingWith("UserData.json"), ElementsAre("UserData.json", "UserData.json.bak"));
}

// The cases run from an empty file over a record cut in half to valid JSON with the wrong type
// name or a wrong value type. They are treated alike.
TEST_F(UserDataSafetyTest, UndecodableFileIsKeptAsideAndTheBackupLoads) {
    const std::string valid = ObjectSerializer::Serialize(UserData{});
    const std::string cases[] = {
        "",
        "not json at all",
        valid.substr(0, valid.size() / 2),
        R"({"$type": "LevelData", "currentLevel": 3})",
        R"({"$type": "UserData", "coinAmount": "lots"})",
    };
    for (const std::string& broken : cases) {
        SCOPED_TRACE(broken);
        // Starts from an empty directory, so that files set aside by earlier cases do not show up
        // in the listing and the coins begin at 2000 again.
        std::filesystem::remove_all(dataDir);
        PlayTwoChanges();
        WriteText(UserDataFile(), broken);

        LogCapture log;
        SaveManager* save = RestartStore({}, [] { return LevelData{}; });
        EXPECT_EQ(save->GetCoinAmount(), 2100);
        EXPECT_EQ(SavedUserData().coinAmount, 2100) << "the restored record is the file again";
        // The name carries the second of the load, taken from the same clock as Now().
        const std::string aside = "UserData.json.corrupt-" + std::to_string(Now());
        EXPECT_THAT(FilesStartingWith("UserData.json.corrupt-"), ElementsAre(aside));
        EXPECT_EQ(ReadFile(aside), broken) << "the unreadable file is kept as it was";
        EXPECT_GE(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Mentions(aside));
    }
}

// Both files are set aside under their own names before the new record is written, so their
// contents can still be recovered by hand.
TEST_F(UserDataSafetyTest, WithoutAGoodBackupANewRecordStartsAndNothingIsDeleted) {
    PlayTwoChanges();
    WriteText(UserDataFile(), "garbage");
    WriteText(UserDataFile() + ".bak", "more garbage");

    LogCapture log;
    SaveManager* save = RestartStore({}, [] { return LevelData{}; });
    EXPECT_EQ(save->GetCoinAmount(), 2000);
    EXPECT_EQ(save->GetCurrentLevel(), 1);
    EXPECT_EQ(SavedUserData().coinAmount, 2000);
    const std::string stamp = std::to_string(Now());
    EXPECT_EQ(ReadFile("UserData.json.corrupt-" + stamp), "garbage");
    EXPECT_EQ(ReadFile("UserData.json.bak.corrupt-" + stamp), "more garbage");
    EXPECT_GE(log.Count(LogLevel::Error), 2u);

    // The next save must not put the broken backup back.
    save->AdjustCoinAmount(1);
    EXPECT_EQ(UserDataStore::Decode(*FileSystem::ReadBytes(UserDataFile() + ".bak"), "bak")->coinAmount,
              2000);
}

// A backup without a file is not taken for a first run, which would give 2000 coins. The error in
// the log tells that something was lost.
TEST_F(UserDataSafetyTest, MissingFileWithABackupRestoresTheBackup) {
    PlayTwoChanges();
    ForgetSavedFile();
    LogCapture log;
    // A generator is supplied because the default one logs an error itself, which would satisfy
    // the count below on its own.
    SaveManager* save = RestartStore({}, [] { return LevelData{}; });
    EXPECT_EQ(save->GetCoinAmount(), 2100);
    EXPECT_TRUE(Saved());
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

// Both loads happen at the same clock time, so the second name is already taken and gets -1
// appended. Without that the first file would be overwritten.
TEST_F(UserDataSafetyTest, CorruptionsInTheSameSecondGetTheirOwnNames) {
    UserDataStore store(dataDir + "/UserData");
    for (const char* text : {"first", "second"}) {
        WriteText(UserDataFile(), text);
        EXPECT_FALSE(store.Load().data.has_value());
    }
    const std::string stem = "UserData.json.corrupt-" + std::to_string(Now());
    EXPECT_THAT(FilesStartingWith("UserData.json.corrupt-"), ElementsAre(stem, stem + "-1"));
    EXPECT_EQ(ReadFile(stem), "first");
    EXPECT_EQ(ReadFile(stem + "-1"), "second");
}

TEST_F(UserDataSafetyTest, FailedWriteIsLoggedAndReported) {
    // The parent folder does not exist, so the write fails. The caller learns it from the return
    // value and the log gets one error.
    UserDataStore store(dataDir + "/no such folder/UserData");
    LogCapture log;
    EXPECT_FALSE(store.Save(UserData{}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Reads every counter the child reported; waits up to `timeoutMs` for at least `wanted` of them.
int ReadReports(int fd, int wanted, int timeoutMs, int& last) {
    int got = 0;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        // Once enough reports have arrived the timeout drops to 0, so the rest of the pipe is
        // emptied without waiting.
        const int ready = ::poll(&p, 1, got >= wanted ? 0 : timeoutMs);
        if (ready <= 0) return got;
        int value = 0;
        const ssize_t n = ::read(fd, &value, sizeof value);
        // A read of 0 bytes means that the writing end is closed. The caller's last value then
        // stays at the newest report read so far.
        if (n != static_cast<ssize_t>(sizeof value)) return got;
        last = value;
        ++got;
    }
}

// A child process saves an increasing coin count in a tight loop and reports each save that
// returned; the parent kills it at random moments. The file must always load, and hold at
// least the last reported save (at most the one being written on top).
TEST_F(UserDataSafetyTest, KilledWhileSavingNeverLosesACompletedSave) {
    const std::string base = dataDir + "/UserData";
    {
        // The first child needs a record to load, so one with 0 coins is written before the rounds
        // begin.
        UserDataStore first(base);
        UserData data;
        data.coinAmount = 0;
        ASSERT_TRUE(first.Save(data));
    }
    // The fixed seed repeats the same series of waits and delays, though the exact moment of a
    // kill still depends on the system.
    std::mt19937 random(20261223);
    int confirmed = 0;
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            UserDataStore store(base);
            UserDataStore::LoadResult loaded = store.Load();
            // The child leaves through _exit so that it does not run the exit handlers it shares
            // with the test process. The codes 3, 4 and 5 tell a failed load, save and report
            // apart in the message below.
            if (!loaded.data) ::_exit(3);
            UserData data = *loaded.data;
            while (true) {
                data.coinAmount += 1;
                if (!store.Save(data)) ::_exit(4);
                // The report follows the completed save, so a reported number is a lower limit for
                // what the file must hold.
                const int value = data.coinAmount;
                if (::write(fds[1], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) ::_exit(5);
            }
        }
        ::close(fds[1]);
        // A child killed before its first report leaves the result of the previous round as the
        // lower limit.
        int reported = confirmed;
        // Waits for 0, 1 or 2 reports, so that some kills come early in the child's life and
        // others between later saves.
        ReadReports(fds[0], static_cast<int>(random() % 3), 2000, reported);
        ::usleep(static_cast<useconds_t>(random() % 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child is gone by now and can add nothing, so this picks up its last reports. Without
        // it the file could be more than one save ahead of the number compared below.
        ReadReports(fds[0], 0, 0, reported);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

        LogCapture log;
        UserDataStore store(base);
        UserDataStore::LoadResult loaded = store.Load();
        ASSERT_TRUE(loaded.data.has_value()) << "round " << round;
        // The file itself has to load. Falling back to the backup would hide a lost save behind an
        // older record.
        EXPECT_EQ(loaded.source, UserDataStore::Source::File);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        const int value = loaded.data->coinAmount;
        ASSERT_GE(value, reported) << "round " << round << ": a completed save was lost";
        // The child may die after the file was replaced but before the report went out. With 41
        // reported, the file may therefore hold 41 or 42.
        ASSERT_LE(value, reported + 1) << "round " << round;
        // The next child loads this record and counts on from it, so the limit carries over to the
        // next round.
        confirmed = value;
    }
    EXPECT_GT(confirmed, 100) << "the kills should land after some saves too";
    EXPECT_THAT(FilesStartingWith("UserData.json.corrupt"), IsEmpty());
    EXPECT_THAT(FilesStartingWith("UserData.json"), ElementsAre("UserData.json", "UserData.json.bak"))
        << "no temporary file is left behind after a load";
}

}  // namespace
}  // namespace gf::test
