// SPDX-License-Identifier: MIT
#include "game/level/LevelRating.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using Play = LevelRating::Play;

TEST(LevelRating, FiguresPoolBothBotsAndReadTheBestTwentiethOfThePlays) {
    // 20 hint plays: 10 wins with 1..10 moves left, 10 losses with 3 goals left; greedy: 20 losses, 1 goal
    // left.
    std::vector<Play> hint;
    for (int i = 1; i <= 10; ++i) hint.push_back({true, i, 0});
    for (int i = 0; i < 10; ++i) hint.push_back({false, 0, 3});
    const std::vector<Play> greedy(20, Play{false, 0, 1});
    const LevelRating::Figures f = LevelRating::Rate(7, hint, greedy);
    EXPECT_EQ(f.level, 7);
    EXPECT_EQ(f.plays, 40);
    EXPECT_DOUBLE_EQ(f.hintWinRate, 0.5);
    EXPECT_DOUBLE_EQ(f.greedyWinRate, 0.0);
    EXPECT_DOUBLE_EQ(f.meanMovesLeft, 5.5);
    EXPECT_DOUBLE_EQ(f.meanGoalsLeft, 50.0 / 30.0);
    ASSERT_TRUE(f.attempts);
    EXPECT_DOUBLE_EQ(*f.attempts, 4.0);
    // The best 2 of 40 plays left 10 and 9 moves; the report names the worse of them.
    EXPECT_EQ(f.best5MovesLeft, 9);
}

TEST(LevelRating, JsonHasOneObjectPerLevelAndNoAttemptsForALevelNeverWon) {
    const LevelRating::Figures never = LevelRating::Rate(3, {{false, 0, 2}}, {{false, 0, 4}});
    EXPECT_FALSE(never.attempts);
    const nlohmann::ordered_json json = LevelRating::Json({never});
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0],
              nlohmann::ordered_json::parse(R"({"level": 3, "hint_win_rate": 0.0, "greedy_win_rate": 0.0,
                  "mean_moves_left": 0.0, "mean_goals_left": 3.0, "attempts": null, "best5_moves_left": 0})"));
    EXPECT_NE(LevelRating::Line(never).find("never won"), std::string::npos);
}

}  // namespace
}  // namespace gf
