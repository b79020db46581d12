// SPDX-License-Identifier: MIT
#include "game/board/IBoardItem.h"
#include "game/meta/AnalyticsHelper.h"
#include "support/BoardFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gf::test {
namespace {

using ::testing::ElementsAre;

class TurnTest : public BoardFixture {};

TEST_F(TurnTest, SwapThatMatchesClearsTheLineAndLetsTheItemsAboveFall) {
    Build({"G B R Y", "B R G B", "R G R Y"});
    Swipe({1, 1}, Dir::Down);  // R at (1,1) moves down into the bottom row: R R R
    RunUntilIdle();
    EXPECT_EQ(movesSpent, 1);
    EXPECT_THAT(Rows(), ElementsAre("- - - Y",  //
                                    "G B R B",  //
                                    "B G G Y"));
    ExpectSettled();
}

TEST_F(TurnTest, SpawnersRefillTheColumnsFromAbove) {
    Build({"G B* R Y", "B R  G B", "R G  R Y"}, {4});
    Swipe({1, 1}, Dir::Down);
    RunUntilIdle();
    EXPECT_THAT(Rows(), ElementsAre("- P - Y",  //
                                    "G B R B",  //
                                    "B G G Y"));
    ExpectSettled();
}

TEST_F(TurnTest, SwapWithoutAMatchGoesBackAndSpendsNothing) {
    Build({"R G B Y", "G B Y R"});
    Swipe({0, 0}, Dir::Right);
    RunUntilIdle();
    EXPECT_EQ(movesSpent, 0);
    EXPECT_THAT(Rows(), ElementsAre("R G B Y", "G B Y R"));
    ExpectSettled();
}

TEST_F(TurnTest, SwipesOntoObstaclesGapsAndEmptyCellsAreIgnored) {
    Build({"R X -", "G R #"});
    for (auto [cell, dir] : {std::pair{Vector2Int{0, 1}, Dir::Right}, std::pair{Vector2Int{1, 0}, Dir::Right},
                             std::pair{Vector2Int{1, 1}, Dir::Right}}) {
        Swipe(cell, dir);
        RunUntilIdle();
    }
    EXPECT_EQ(movesSpent, 0);
    EXPECT_THAT(Rows(), ElementsAre("R X -", "G R #"));
}

TEST_F(TurnTest, LineOfFourInARowLeavesAVerticalRocketInTheMovedItemsCell) {
    Build({"G B Y P", "R R B R", "B G R Y"});
    Swipe({2, 0}, Dir::Up);  // R moves up into (2,1): R R R R
    RunUntilIdle();
    EXPECT_EQ(movesSpent, 1);
    EXPECT_THAT(Rows(), ElementsAre("- - Y -",  //
                                    "G B V P",  //
                                    "B G B Y"));
    ExpectSettled();
}

TEST_F(TurnTest, ItemsFallThroughShifterRunsButNeverThroughBlanks) {
    Build({"R G B", "| # |", "| Y -", "- P -"});
    RunUntilIdle();
    EXPECT_THAT(Rows(), ElementsAre("- G -",  //
                                    "| # |",  //
                                    "| Y -",  //
                                    "R P B"));
    ExpectSettled();
}

TEST_F(TurnTest, TappingABoosterSpendsAMoveAndIsReported) {
    AnalyticsHelper::ClearRecordedEvents();
    Build({"R G B", "G V R"});
    Tap({1, 0});
    RunSeconds(0.04);  // the tap is carried out at the next fixed step
    EXPECT_EQ(movesSpent, 1);
    ASSERT_FALSE(AnalyticsHelper::RecordedEvents().empty());
    EXPECT_EQ(AnalyticsHelper::RecordedEvents().back(),
              (AnalyticsHelper::Event{"booster_clicked", "102_1_0"}));
}

TEST_F(TurnTest, AColourSwappedWithABoosterStandsAndSpendsAMove) {
    Build({"R G B Y", "G V R B"});
    Swipe({0, 0}, Dir::Right);  // G moves onto the rocket's cell: no match, but a booster swap stands
    RunUntilIdle();
    EXPECT_EQ(movesSpent, 1);
    EXPECT_THAT(Rows(), ElementsAre("- G B Y", "- G R B")) << "the rocket went off and cleared its column";
}

TEST_F(TurnTest, AHoleUnderAnObstacleIsFilledDiagonally) {
    Build({"R G B", "P X Y", "G - P"});
    RunUntilIdle();
    // Nothing can fall into (1,0) past the crate. Columns are worked from the left and an item tries
    // its lower right first, so the purple above and to the left slides in; the red follows it down.
    EXPECT_EQ(Rows()[2], "G P P");
    EXPECT_EQ(Rows()[1], "R X Y");
    ExpectSettled();
}

}  // namespace
}  // namespace gf::test
