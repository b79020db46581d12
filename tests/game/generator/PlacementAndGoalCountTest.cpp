// SPDX-License-Identifier: MIT
#include "GeneratorSupport.h"
#include "engine/random/Random.h"
#include "game/level/RandomLevelGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gf::test {
namespace {

// Checks the two static helpers of the generator in isolation: the random placement of layer items
// and the counting of goals on a finished board. Both take all they need as arguments, so no
// engine fixture is used. Placement draws from a Random that each test seeds itself, which makes
// the results and the number of draws repeatable. Counting runs on small boards written as text,
// whose expected totals can be checked by hand.
TEST(PlacementTest, StopsAfter100FailedTriesWithWhatItHas) {
    struct Case {
        int width;
        int height;
        int asked;
        size_t placed;
    };
    // The 2 x 2 board has four cells, so a request for 20 ends at 4 once the failed tries are used
    // up. The 8 x 10 board has 80 cells and room for all 5. Asking for 0 gives an empty map.
    const Case cases[] = {{2, 2, 20, 4}, {1, 1, 20, 1}, {8, 10, 5, 5}, {3, 3, 0, 0}};
    for (const Case& c : cases) {
        Random random(21);
        const auto cells = RandomLevelGenerator::GenerateItemsAtRandomPositions(
            OpenShape(c.width, c.height), {kLightGrass, kDarkGrass}, c.asked, random);
        EXPECT_EQ(cells.size(), c.placed) << c.width << "x" << c.height << " asked " << c.asked;
        for (const auto& [cell, id] : cells) {
            EXPECT_TRUE(cell.x >= 0 && cell.x < c.width && cell.y >= 0 && cell.y < c.height);
            EXPECT_TRUE(id == kLightGrass || id == kDarkGrass);
        }
    }
}

TEST(PlacementTest, FailedTriesCountInTotalAndEachTryDrawsACell) {
    // 1 x 1: one placement (cell and id: three draws), then 100 failed tries of two draws each.
    Random random(5);
    // A second source with the same seed, stepped by hand below to show where the first one should
    // end up.
    Random expected(5);
    const auto cells =
        RandomLevelGenerator::GenerateItemsAtRandomPositions(OpenShape(1, 1), {kStone}, 50, random);
    EXPECT_EQ(cells, (std::map<Vector2Int, int>{{{0, 0}, kStone}}));
    // That makes 203 draws. Equal states afterwards mean that the placement used exactly this
    // many, so a change in the draws per try shows up here even if the placed cells stay the same.
    for (int i = 0; i < 3 + 100 * 2; ++i) expected.NextUInt();
    EXPECT_EQ(random.GetState(), expected.GetState());
}

// All four cells are blank or shifter, and still each one receives an item.
TEST(PlacementTest, CellTypesAreNotLookedAt) {
    Random random(8);
    const auto cells =
        RandomLevelGenerator::GenerateItemsAtRandomPositions(Shape({"##", "~~"}), {kStone}, 4, random);
    EXPECT_EQ(cells.size(), 4u);
}

// A hand-made board over a shape: items given top row first ('.' = -1), layers by cell.
BoardData Board(const std::vector<std::string>& itemRows, std::map<Vector2Int, int> underlays = {},
                std::map<Vector2Int, int> overlays = {}) {
    const int height = static_cast<int>(itemRows.size());
    const int width = static_cast<int>(itemRows[0].size());
    BoardData board;
    board.NormalItemIds = Grid2D<int>(width, height, -1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Row y = 0 of the grid is the bottom one, while the text starts at the top. With a
            // height of 2, y = 0 reads itemRows[1] and y = 1 reads itemRows[0].
            const char c = itemRows[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)];
            if (c != '.') board.NormalItemIds.At(x, y) = c - '0';
        }
    }
    board.UnderlayItemIds = std::move(underlays);
    board.OverlayItemIds = std::move(overlays);
    return board;
}

TEST(GoalCountTest, CountsItemUnderlayAndOverlayOnPlayableCells) {
    struct Case {
        const char* name;
        std::vector<std::string> shape;
        BoardData board;
        std::vector<int> goals;
        // Holds an entry for each goal, with 0 where nothing counts, because the whole map is
        // compared and a goal missing from the result would fail.
        std::map<int, int> expected;
    };
    // In the first row, "001" and "210" hold three zeros and two ones, hence red 3 and blue 2. In
    // the row with "#~.", the grass at x = 0 lies on a blank cell and the stone at x = 1 on a
    // shifter, so only the grass at x = 2 counts. In the row read from the bottom, the blank cell
    // is the upper one and hides the blue item.
    const Case cases[] = {
        {"normal cells", {"...", "..."}, Board({"001", "210"}), {kRed, kBlue}, {{kRed, 3}, {kBlue, 2}}},
        {"blank and shifter skipped", {"#.~"}, Board({"000"}), {kRed}, {{kRed, 1}}},
        {"spawner counts", {"s."}, Board({"00"}), {kRed}, {{kRed, 2}}},
        {"rows read from the bottom", {"#", "."}, Board({"1", "0"}), {kRed, kBlue}, {{kRed, 1}, {kBlue, 0}}},
        {"all three layers of one cell",
         {"."},
         Board({"0"}, {{{0, 0}, kLightGrass}}, {{{0, 0}, kStone}}),
         {kStone, kLightGrass, kRed},
         {{kRed, 1}, {kLightGrass, 1}, {kStone, 1}}},
        {"layers on blank and shifter cells",
         {"#~."},
         Board(
             {
                 "...",
             },
             {{{0, 0}, kLightGrass}, {{2, 0}, kLightGrass}}, {{{1, 0}, kStone}}),
         {kLightGrass, kStone},
         {{kLightGrass, 1}, {kStone, 0}}},
        {"empty cells and other ids",
         {".."},
         Board({".3"}, {{{0, 0}, kDarkGrass}}),
         {kRed, kLightGrass},
         {{kRed, 0}, {kLightGrass, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RandomLevelGenerator::CountGoals(c.board, Shape(c.shape), c.goals), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace gf::test
