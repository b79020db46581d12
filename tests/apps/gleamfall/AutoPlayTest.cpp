// SPDX-License-Identifier: MIT
#include "Subprocess.h"
#include "apps/GameApp.h"
#include "game/meta/UserData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace gf::test {
namespace {

namespace fs = std::filesystem;

const std::string kGame = GLEAMFALL_GAME_BINARY;
const Subprocess::Environment kNoDisplay{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
// The virtual clock's Unix time at start (2026-01-01 UTC).
constexpr int64_t kVirtualEpoch = 1'767'225'600;
// A heart comes back this long after the last change (the save's default refill time).
constexpr double kHeartRefillSeconds = 600.0;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

fs::path Assets() {
    const char* dir = std::getenv("GLEAMFALL_ASSETS_DIR");
    return dir ? fs::path(dir) : fs::path("assets");
}

struct Outcome {
    int level = 0;
    bool won = false;
    int movesLeft = 0;
    int retries = 0;
    double endedAt = 0.0;
};

// The per-level lines of a --verbose journey.
std::vector<Outcome> OutcomesIn(const std::string& out) {
    static const std::regex line(
        R"(level (\d+): (?:won, (\d+) moves left|lost), (\d+) retr(?:y|ies), at ([0-9.]+) s)");
    std::vector<Outcome> outcomes;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        outcomes.push_back({std::stoi(m[1]), m[2].matched, m[2].matched ? std::stoi(m[2]) : 0,
                            std::stoi(m[3]), std::stod(m[4])});
    }
    return outcomes;
}

// The coins a won level pays: the level's difficulty (a tenth of its number when the file has none) times
// the base reward, plus the moves left at the per-move reward.
int WinReward(const fs::path& levelFile, int level, int movesLeft) {
    const nlohmann::json reward = ReadJson(Assets() / "resources" / "GameData.json").at("reward");
    const float stated = ReadJson(levelFile).value("Difficulty", 0.f);
    const float difficulty = stated > 0.f ? stated : static_cast<float>(level) / 10.f;
    return static_cast<int>(difficulty * reward.at("baseCoin").get<float>()) +
           movesLeft * reward.at("moveCoin").get<int>();
}

class AutoPlayTest : public ::testing::Test {
protected:
    AutoPlayTest() : dir(MakeTempDir()) {}
    ~AutoPlayTest() override { fs::remove_all(dir); }

    ProcessResult Play(int levels, const std::string& policy, const std::string& seed) {
        return RunProcess({kGame, "--headless", "--autoplay", std::to_string(levels), "--policy", policy,
                           "--seed", seed, "--verbose", "--data-dir", dir.string()},
                          kNoDisplay, std::chrono::seconds(60));
    }
    // Level 1 of the data folder, changed by `edit`, stands in for the shipped one.
    void ReplaceLevelOne(const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json level = ReadJson(Assets() / "levels" / "1.json");
        edit(level);
        fs::create_directories(dir / "Levels");
        std::ofstream(dir / "Levels" / "1.json") << level.dump();
    }

    fs::path dir;
};

// Five levels from a fresh install: the save ends with what the rules pay and charge for the outcomes the
// run reports.
TEST_F(AutoPlayTest, AFreshJourneyEndsWithTheRulesCoinsHeartsStarsAndLevel) {
    const ProcessResult run = Play(5, "hint", "11");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<Outcome> outcomes = OutcomesIn(run.out);
    ASSERT_EQ(outcomes.size(), 5u) << run.out;

    const UserData fresh;
    int level = fresh.currentLevel;
    int coins = fresh.coinAmount;
    int hearts = fresh.heartAmount;
    int won = 0;
    double lastHeartLoss = -1.0;
    for (const Outcome& outcome : outcomes) {
        SCOPED_TRACE(outcome.level);
        EXPECT_EQ(outcome.level, level) << "a lost level is played again, a won one moves on";
        if (outcome.won) {
            coins +=
                WinReward(Assets() / "levels" / (std::to_string(level) + ".json"), level, outcome.movesLeft);
            ++level;
            ++won;
        } else {
            EXPECT_EQ(outcome.retries, 2) << "two free restarts before the level is lost";
            --hearts;
            lastHeartLoss = outcome.endedAt;
        }
    }
    ASSERT_TRUE(lastHeartLoss < 0 || outcomes.back().endedAt - lastHeartLoss < kHeartRefillSeconds)
        << "a heart came back during the run; pick another seed";

    const nlohmann::json save = ReadJson(dir / "UserData.json");
    EXPECT_EQ(save.at("currentLevel"), level);
    EXPECT_EQ(save.at("coinAmount"), coins);
    EXPECT_EQ(save.at("heartAmount"), hearts);
    EXPECT_EQ(save.at("starAmount"), fresh.starAmount) << "nothing in a level pays stars";
    const std::string summary =
        "autoplay: 5 levels played, " + std::to_string(won) + " won, " + std::to_string(5 - won) +
        " lost, level " + std::to_string(level) + " reached, " + std::to_string(coins) + " coins, " +
        std::to_string(fresh.starAmount) + " stars, " + std::to_string(hearts) + " hearts\n";
    EXPECT_NE(run.out.find(summary), std::string::npos) << run.out;

    // The same seed plays the same journey; the greedy bot plays its own through the same screens.
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_EQ(Play(5, "hint", "11").out, run.out);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const ProcessResult greedy = Play(2, "greedy", "11");
    EXPECT_EQ(greedy.exitCode, 0) << greedy.out << greedy.err;
    EXPECT_EQ(OutcomesIn(greedy.out).size(), 2u) << greedy.out;
}

// A level that cannot be won: the bot gives up, takes the free retries, loses a heart each time and stops at
// the menu's buy-heart offer when none is left.
TEST_F(AutoPlayTest, LostLevelsCostAHeartEachUntilTheMenuOffersHearts) {
    ReplaceLevelOne([](nlohmann::json& level) {
        level["MoveCount"] = 1;
        level["GoalSaveData"]["GoalAmounts"] = {80};
    });
    std::ofstream(dir / "UserData.json") << nlohmann::json{
        {"$type", "UserData"},
        {"heartAmount", 2},
        {"firstHeartNotBeingFullUnixTime",
         kVirtualEpoch}}.dump();
    const ProcessResult run = Play(5, "hint", "3");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<Outcome> outcomes = OutcomesIn(run.out);
    ASSERT_EQ(outcomes.size(), 2u) << run.out;
    for (const Outcome& outcome : outcomes) {
        EXPECT_EQ(outcome.level, 1);
        EXPECT_FALSE(outcome.won);
        EXPECT_EQ(outcome.retries, 2);
    }
    ASSERT_LT(outcomes.back().endedAt, kHeartRefillSeconds) << "no heart came back meanwhile";
    EXPECT_NE(run.out.find("no hearts left at level 1"), std::string::npos) << run.out;

    const nlohmann::json save = ReadJson(dir / "UserData.json");
    EXPECT_EQ(save.at("heartAmount"), 0);
    EXPECT_EQ(save.at("currentLevel"), 1);
    EXPECT_EQ(save.at("coinAmount"), UserData{}.coinAmount) << "the continue for coins was declined";
    EXPECT_EQ(save.at("playAgainCount"), 0);
}

// A board with nothing to match (stones everywhere but two pieces) gets the journey nowhere: it stops and
// says where it stuck.
TEST_F(AutoPlayTest, AStalledJourneyExitsOneSayingWhereItStuck) {
    ReplaceLevelOne([](nlohmann::json& level) {
        nlohmann::json& cells = level["Boards"][0]["NormalItemIds"]["values"];
        for (auto& cell : cells) cell = 11;
        cells[0] = 0;
        cells[1] = 1;
    });
    const ProcessResult run = Play(2, "hint", "3");
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("autoplay: stuck in the Game scene"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("after 0 of 2 levels"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("levels played"), std::string::npos) << "no summary for a stuck run";
}

TEST(AutoPlayCommandLine, BadValuesExitTwo) {
    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--autoplay", "0"},
        {"--headless", "--autoplay", "-3"},
        {"--headless", "--autoplay", "five"},
        {"--headless", "--autoplay"},
        {"--autoplay", "5"},
        {"--headless", "--autoplay", "5", "--frames", "10"},
        {"--headless", "--autoplay", "5", "--screenshot", "last.png"},
        {"--headless", "--autoplay", "5", "--policy", "random"},
        {"--headless", "--policy", "hint"},
    };
    for (const auto& args : bad) {
        std::ostringstream out;
        std::ostringstream err;
        const ParsedCommandLine parsed = ParseGameCommandLine(args, out, err);
        std::string line;
        for (const std::string& arg : args) line += arg + " ";
        EXPECT_EQ(parsed.exitCode, kExitBadOptions) << line;
        EXPECT_FALSE(err.str().empty()) << line;
    }
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine good =
        ParseGameCommandLine({"--headless", "--autoplay", "7", "--policy", "greedy", "--verbose"}, out, err);
    ASSERT_FALSE(good.exitCode) << err.str();
    EXPECT_EQ(good.options.autoplay, 7);
    EXPECT_EQ(good.options.autoplayPolicy, "greedy");
    EXPECT_TRUE(good.options.verbose);
}

}  // namespace
}  // namespace gf::test
