// SPDX-License-Identifier: MIT
#include "game/board/Board.h"

#include <gtest/gtest.h>

#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/level/RandomLevelGenerator.h"
#include "support/GameSceneFixture.h"

namespace gf::test {
namespace {

// Checks how a Board is built from a shape and a level record, and the cell, grid and helper code
// around it. A typical test draws the shape as text with the top row first, takes an empty record
// of that size, fills in ids by (x, y) with y counted upwards, and builds the board under a scene
// node. Cells are half a unit wide, which is where the expected world positions come from.
class BoardTest : public GameSceneFixture {};

TEST_F(BoardTest, ShapeIsReadUpsideDownAndGapsStayEmptyWhateverTheRecordSays) {
    // S is a spawner, # a blank, | a shifter and . a normal cell. The first string is the highest
    // y, so the # lands at (1, 2).
    const BoardSpriteSaveData shape = Shape({"S#S",   // top row, y = 2
                                             ".|.",   // y = 1
                                             "..."});  // bottom row, y = 0
    BoardData record = EmptyRecord(shape);
    // The gaps get an id as well, so finding them empty later shows that the shape wins over the
    // record.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) record.NormalItemIds.At(x, y) = 3;
    }
    record.NormalItemIds.At(0, 2) = -1;  // a spawner that starts empty
    record.UnderlayItemIds[{1, 2}] = 30;  // under a blank: ignored
    record.UnderlayItemIds[{0, 0}] = 30;
    record.OverlayItemIds[{1, 1}] = 20;  // over a shifter: ignored
    record.OverlayItemIds[{2, 0}] = 20;

    GameObject* node = GameObject::Create("board");
    Board board(shape, record, node, {0, 1, 2});

    EXPECT_EQ(board.Width(), 3);
    EXPECT_EQ(board.Height(), 3);
    EXPECT_EQ(board.Cells.At(1, 2).CellType(), CellType::BLANK);
    EXPECT_EQ(board.Cells.At(1, 1).CellType(), CellType::SHIFTER);
    EXPECT_EQ(board.Cells.At(0, 2).CellType(), CellType::SPAWNER);
    // Both spawners are listed, whether they start with an item or not.
    EXPECT_EQ(board.spawnCells(), (std::vector<Vector2Int>{{0, 2}, {2, 2}}));

    EXPECT_FALSE(board.Cells.At(0, 2).HasItem());
    EXPECT_TRUE(board.Cells.At(2, 2).HasItem());  // a spawner with an id gets the item
    for (Vector2Int gap : {Vector2Int{1, 2}, Vector2Int{1, 1}}) {
        const Cell& cell = board.Cells.At(gap.x, gap.y);
        EXPECT_FALSE(cell.HasItem() || cell.HasUnderLayItem() || cell.HasOverLayItem());
    }
    EXPECT_TRUE(board.Cells.At(0, 0).HasUnderLayItem());
    EXPECT_TRUE(board.Cells.At(2, 0).HasOverLayItem());

    IBoardItem* item = board.Cells.At(2, 0).BoardItem();
    EXPECT_EQ(item->ItemID(), 3);
    EXPECT_EQ(item->Position(), (Vector2Int{2, 0}));
    EXPECT_EQ(item->Board(), &board);
    // The centre of column 2 is 2 * 0.5 + 0.25 = 1.25, and of row 0 it is 0.25.
    EXPECT_EQ(item->transform()->position(), (Vector3{1.25f, 0.25f, 0.f}));
    EXPECT_EQ(board.Cells.At(2, 0).OverLayBoardItem()->Position(), (Vector2Int{2, 0}));
}

TEST_F(BoardTest, LocksAreCounted) {
    Cell cell({0, 0}, CellType::NORMAL);
    cell.SetIsLocked(true);
    cell.SetIsLocked(true);
    // One release against two locks leaves one holder, so the cell stays locked; a plain flag
    // would have opened it here.
    cell.SetIsLocked(false);
    EXPECT_TRUE(cell.IsLocked());
    cell.SetIsLocked(false);
    EXPECT_FALSE(cell.IsLocked());
    EXPECT_EQ(cell.LockCount(), 0);
}

TEST_F(BoardTest, GridConvertsBetweenCellsAndWorld) {
    EXPECT_EQ(LevelGrid::GetCellCenterWorld({0, 0}), (Vector3{0.25f, 0.25f, 0.f}));
    EXPECT_EQ(LevelGrid::GetCellCenterLocalVector2({3, 2}), (Vector2{1.75f, 1.25f}));
    // The conversion rounds down, not towards zero: -0.01 / 0.5 = -0.02 gives cell -1, and -0.6 /
    // 0.5 = -1.2 gives -2. Truncation would put the first one on the board, in column 0.
    const struct {
        Vector2 point;
        Vector2Int cell;
    } cases[] = {{{0.74f, 0.26f}, {1, 0}}, {{0.f, 0.f}, {0, 0}}, {{-0.01f, 0.3f}, {-1, 0}}, {{1.2f, -0.6f}, {2, -2}}};
    for (const auto& c : cases) EXPECT_EQ(LevelGrid::WorldToCellVector2Int(c.point), c.cell);
}

TEST_F(BoardTest, HelpersGuardTheBoardEdges) {
    const BoardSpriteSaveData shape = Shape({"..", ".."});
    BoardData record = EmptyRecord(shape);
    // Only this cell has an item, so the two null results below have different causes: (-1, 0) is
    // off the board, while (1, 1) is on it but empty.
    record.NormalItemIds.At(0, 0) = 1;
    Board board(shape, record, GameObject::Create("board"), {1});

    EXPECT_NE(HelperMethods::GetItem(board, Vector2Int{0, 0}), nullptr);
    EXPECT_EQ(HelperMethods::GetItem(board, Vector2Int{-1, 0}), nullptr);
    EXPECT_EQ(HelperMethods::GetItem(board, Vector2Int{1, 1}), nullptr);
    EXPECT_FALSE(HelperMethods::IsInBoundaries(board, 0, -1));
    EXPECT_FALSE(HelperMethods::IsInBoundaries(board, 2, 0));
    const auto around = HelperMethods::GetFourDirections({0, 0});
    // The order is checked as well: up, down, right, left.
    EXPECT_EQ(around, (std::array<Vector2Int, 4>{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}}));

    // Each boundary lies 0.5 beyond the outermost cell centres. With two columns the centres are
    // 0.25 and 0.75, giving -0.25 on the left and 1.25 on the right.
    EXPECT_FLOAT_EQ(HelperMethods::GetBoardBoundaryLeftX(board.Cells), -0.25f);
    EXPECT_FLOAT_EQ(HelperMethods::GetBoardBoundaryRightX(board.Cells), 1.25f);
    EXPECT_FLOAT_EQ(HelperMethods::GetBoardBoundaryTopY(board.Cells), 1.25f);
    EXPECT_FLOAT_EQ(HelperMethods::GetBoardBoundaryBottomY(board.Cells), -0.25f);

    GameObject* node = GameObject::Create("manager");
    // A parent away from the origin tells keeping the world position apart from keeping the local
    // one, which would move the item by (5, 5).
    node->transform()->localPosition = {5.f, 5.f, 0.f};
    HelperMethods::SetBoardItemsParent(board, node);
    IBoardItem* item = board.Cells.At(0, 0).BoardItem();
    EXPECT_EQ(item->transform()->gameObject()->parent(), node);
    EXPECT_EQ(item->transform()->position(), (Vector3{0.25f, 0.25f, 0.f}));  // stays where it was
}

TEST_F(BoardTest, GoalDictionariesListEveryLayerCarryingAGoal) {
    const BoardSpriteSaveData shape = Shape({"...", "..."});
    BoardData record = EmptyRecord(shape);
    record.NormalItemIds.At(0, 0) = 0;
    record.NormalItemIds.At(2, 1) = 0;
    record.NormalItemIds.At(1, 0) = 1;
    record.UnderlayItemIds[{1, 0}] = 30;
    record.OverlayItemIds[{2, 1}] = 20;
    Board board(shape, record, GameObject::Create("board"), {0});

    std::map<int, std::vector<IBoardItem*>> positions{{99, {}}};
    // The stale 42 for goal 0 must be replaced, not added to: the expected count is 2, not 44.
    std::map<int, int> counts{{0, 42}};
    RandomLevelGenerator::InitializeGoalDictionaries(board, {0, 30, 8}, positions, counts);
    // Goal 0 is found twice among the normal items and 30 once as an underlay. Goal 8 is nowhere
    // on the board but still gets an entry with 0, while ids 1 and 20 are on it without being
    // goals and get none.
    EXPECT_EQ(counts, (std::map<int, int>{{0, 2}, {8, 0}, {30, 1}}));
    // Stops the test here if the list is short, since the next lines index into it.
    ASSERT_EQ(positions[0].size(), 2u);
    EXPECT_EQ(positions[0][0], board.Cells.At(0, 0).BoardItem());  // column by column
    EXPECT_EQ(positions[0][1], board.Cells.At(2, 1).BoardItem());
    EXPECT_EQ(positions[30].front(), board.Cells.At(1, 0).UnderLayBoardItem());
    EXPECT_TRUE(positions[8].empty());
}

}  // namespace
}  // namespace gf::test
