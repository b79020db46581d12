// SPDX-License-Identifier: MIT
#include "game/board/HelperMethods.h"

#include "engine/core/GameObject.h"
#include "game/board/Board.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemIds.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"

namespace gf {

// Stateless queries and operations on a board's cells: bounds, cover and swap tests, item removal,
// parenting and the outer edges. Lookups by Vector2Int check the bounds first and give null or
// false outside, so they can be used on neighbours that may not exist. GetItem with separate x and
// y goes straight to the grid and needs a cell on the board.
bool HelperMethods::IsInBoundaries(const Board& board, Vector2Int cell) {
    return IsInBoundaries(board, cell.x, cell.y);
}

bool HelperMethods::IsInBoundaries(const Board& board, int x, int y) {
    return x >= 0 && x < board.Width() && y >= 0 && y < board.Height();
}

IBoardItem* HelperMethods::GetItem(const Board& board, int x, int y) {
    return board.Cells.At(x, y).BoardItem();
}

IBoardItem* HelperMethods::GetItem(const Board& board, Vector2Int cell) {
    return IsInBoundaries(board, cell) ? GetItem(board, cell.x, cell.y) : nullptr;
}

bool HelperMethods::IsCovered(const Board& board, Vector2Int cell) {
    return IsInBoundaries(board, cell) && board.Cells.At(cell.x, cell.y).HasOverLayItem();
}

// An overlay pins the item beneath it, even one that could otherwise fall.
bool HelperMethods::HoldsStill(const Cell& cell, const IBoardItem& item) {
    return !item.IsFallAble() || cell.HasOverLayItem();
}

bool HelperMethods::IsSwappableAt(const Board& board, Vector2Int cell) {
    const IBoardItem* item = GetItem(board, cell);
    return item && item->IsSwappable() && !IsCovered(board, cell);
}

void HelperMethods::TakeItemOffBoard(Board& board, Cell& cell) {
    IBoardItem* item = cell.BoardItem();
    if (!item) return;
    // A falling item leaves its landing cell free again, or nothing would ever fall there.
    if (item->IsMoving()) {
        const Vector2Int target = item->TargetToMove();
        if (IsInBoundaries(board, target)) board.Cells.At(target.x, target.y).SetIsGettingFilled(false);
        item->SetIsMoving(false);
    }
    // Read once up front, since both the explosion event and the return to the pool need it.
    const int id = item->ItemID();
    // Counted while it still stands in its cell, where the level manager looks for it.
    if (ItemIds::IsColour(id)) {
        if (EventManager* bus = EventManager::Instance())
            bus->Broadcast<GameEvents::OnItemExplosion>(cell.CellPosition(), id);
    }
    if (ObjectPool* pool = ObjectPool::Instance()) pool->ReturnItem(item, id);
    // Once the cell is cleared, a second call on it stops at the null check above and the item is
    // not returned twice.
    cell.SetItem(nullptr);
}

std::array<Vector2Int, 4> HelperMethods::GetFourDirections(Vector2Int cell) {
    // The order is up, down, right, left. Nothing is clipped at the edges: (0, 0) also yields (0,
    // -1) and (-1, 0), so bounds are for the caller to check.
    return {Vector2Int{cell.x, cell.y + 1}, Vector2Int{cell.x, cell.y - 1}, Vector2Int{cell.x + 1, cell.y},
            Vector2Int{cell.x - 1, cell.y}};
}

void HelperMethods::SetBoardItemsParent(const Board& board, GameObject* node) {
    for (const Cell& cell : board.Cells.values()) {
        for (IBoardItem* item : {cell.BoardItem(), cell.OverLayBoardItem(), cell.UnderLayBoardItem()}) {
            if (item) item->transform()->gameObject()->SetParent(node, true);
        }
    }
}

float HelperMethods::GetBoardBoundaryLeftX(const Grid2D<Cell>& cells) {
    (void)cells;
    // A whole cell size is taken from the centre, not half, so the boundary lies beyond the cell's
    // own edge.
    return LevelGrid::GetCellCenterWorld({0, 0}).x - LevelGrid::kCellSize;
}

float HelperMethods::GetBoardBoundaryRightX(const Grid2D<Cell>& cells) {
    // Columns count from 0, so on a board 9 wide this is the centre of column 8 plus one cell
    // size.
    return LevelGrid::GetCellCenterWorld({cells.width() - 1, 0}).x + LevelGrid::kCellSize;
}

float HelperMethods::GetBoardBoundaryTopY(const Grid2D<Cell>& cells) {
    return LevelGrid::GetCellCenterWorld({0, cells.height() - 1}).y + LevelGrid::kCellSize;
}

float HelperMethods::GetBoardBoundaryBottomY(const Grid2D<Cell>& cells) {
    (void)cells;
    // Row 0 is the bottom row, so the grid's height plays no part here, unlike at the top.
    return LevelGrid::GetCellCenterWorld({0, 0}).y - LevelGrid::kCellSize;
}

}  // namespace gf
