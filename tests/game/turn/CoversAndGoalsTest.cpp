// SPDX-License-Identifier: MIT
#include "game/board/IBoardItem.h"
#include "game/board/items/BoardItemBase.h"
#include "support/DrawnLevelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace gf::test {
namespace {

using ::testing::ElementsAre;

constexpr int kRed = 0;

// What a cover does to its item, and when an item counts towards its goal.
class CoversAndGoalsTest : public DrawnLevelFixture {
protected:
    // No item is left half-done: every one rests active, neither matching, exploding nor moving.
    void ExpectNoDeadItem() const {
        for (const Cell& cell : board->Cells.values()) {
            const IBoardItem* item = cell.BoardItem();
            if (!item) continue;
            const Vector2Int at = cell.CellPosition();
            EXPECT_TRUE(item->IsActive()) << at.x << "," << at.y;
            EXPECT_FALSE(item->IsMatching() || item->IsExploding() || item->IsMoving())
                << at.x << "," << at.y;
            EXPECT_EQ(cell.LockCount(), 0) << at.x << "," << at.y;
        }
    }
};

TEST_F(CoversAndGoalsTest, ItemsOverEmptyCellsFallBeforeTheFirstMove) {
    Open({"R G B",
          "- - -",
          "Y - G"}, {{kRed, 5}});
    EXPECT_THAT(Rows(), ElementsAre("- - -",
                                    "R - B",
                                    "Y G G"));
}

TEST_F(CoversAndGoalsTest, ACoveredItemCannotBeSwappedOrTappedAndDoesNotFall) {
    Open({"G Y^ B",
          "X T^ X",
          "B -  Y"}, {{kRed, 5}});
    // It stays over the hole.
    EXPECT_THAT(Rows(), ElementsAre("G Y B",
                                    "X T X",
                                    "B - Y"));
    const int moves = level->moveCount();
    Swipe({1, 2}, {1, 0});
    RunSeconds(1.0);
    Swipe({0, 2}, {1, 0});
    RunSeconds(1.0);
    Tap({1, 1});
    RunSeconds(1.0);
    EXPECT_EQ(level->moveCount(), moves);
    EXPECT_THAT(Rows(), ElementsAre("G Y B",
                                    "X T X",
                                    "B - Y"));
    EXPECT_TRUE(Covered({1, 1}));
}

TEST_F(CoversAndGoalsTest, ACoverHoldsAndDrawsOverWhatFallsIntoItsEmptyCell) {
    Open({"R G",
          "-^ B"},
         {{kRed, 5}});
    EXPECT_THAT(Rows(), ElementsAre("- G",
                                    "R B"));
    const Cell& cell = board->Cells.At(0, 0);
    const auto* item = dynamic_cast<const BoardItemBase*>(cell.BoardItem());
    const auto* cover = dynamic_cast<const BoardItemBase*>(cell.OverLayBoardItem());
    ASSERT_TRUE(item && cover);
    EXPECT_GT(cover->spriteRenderer()->sortingOrder, item->spriteRenderer()->sortingOrder);
    Swipe({0, 0}, {1, 0});
    RunSeconds(1.0);
    EXPECT_THAT(Rows(), ElementsAre("- G",
                                    "R B")) << "held by the cover";
}

TEST_F(CoversAndGoalsTest, AMatchThroughACoverBreaksItAndTheItemStaysUncountedUntilItLeaves) {
    Open({"G B G B",
          "B R B G",
          "R G R^ B"}, {{kRed, 10}});
    Swipe({1, 1}, {0, -1});
    RunUntilIdle();
    EXPECT_FALSE(Covered({2, 0}));
    EXPECT_THAT(Rows(), ElementsAre("- - G B",
                                    "G B B G",
                                    "B G R B"));
    EXPECT_EQ(level->RemainingGoal(kRed), 8) << "the two reds that left";
    ExpectNoDeadItem();

    board->Cells.At(2, 0).BoardItem()->OnExplode(-1);
    RunUntilIdle();
    EXPECT_EQ(level->RemainingGoal(kRed), 7) << "the red counts as it finally leaves";
}

// Every way of taking items reaches a covered cell: the cover breaks, its item stays and still plays.
TEST_F(CoversAndGoalsTest, EveryRemovalPathBreaksACoverAndLeavesItsItemAlive) {
    const struct Case {
        const char* name;
        std::vector<std::string> rows;
        Vector2Int swipe;
        Vector2Int direction;  // {0, 0}: a tap
        Vector2Int covered;
        int redsLeft;  // of 50: the covered red never counts
    } cases[] = {
        // Four reds in a row converge into a rocket; the covered one is not drawn in.
        {"convergence", {"G B G B G", "B R B G B", "R G R^ R G"}, {1, 1}, {0, -1}, {2, 0}, 47},
        // A rocket's row reaches the cover.
        {"explosion", {"G B G B", "B G B G", "H G R^ B"}, {0, 0}, {0, 0}, {2, 0}, 50},
        // Two rockets merged: a cross through the covered cell.
        {"merge", {"G R^ G B", "B G B G", "H V G B"}, {0, 0}, {1, 0}, {1, 2}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        Open(c.rows, {{kRed, 50}});
        const IBoardItem* held = board->Cells.At(c.covered.x, c.covered.y).BoardItem();
        if (c.direction == Vector2Int{}) {
            Tap(c.swipe);
        } else {
            Swipe(c.swipe, c.direction);
        }
        RunUntilIdle();
        RunSeconds(2.0);
        EXPECT_FALSE(Covered(c.covered));
        // Still on the board (free now, it may have fallen).
        const auto& cells = board->Cells.values();
        EXPECT_TRUE(std::any_of(cells.begin(), cells.end(),
                                [&](const Cell& cell) { return cell.BoardItem() == held; }));
        EXPECT_EQ(level->RemainingGoal(kRed), c.redsLeft);
        ExpectNoDeadItem();
    }
}

TEST_F(CoversAndGoalsTest, FiveRedsConvergingIntoATntCountFive) {
    Open({"G B R G",
          "B G R B",
          "R R B R"}, {{kRed, 10}});
    Swipe({2, 0}, {1, 0});
    RunUntilIdle();
    EXPECT_EQ(level->RemainingGoal(kRed), 5);
    EXPECT_EQ(level->moveCount(), 19);
}

}  // namespace
}  // namespace gf::test
