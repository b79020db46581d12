// SPDX-License-Identifier: MIT
#include "game/board/items/DownWardItem.h"

#include "engine/core/GameObject.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"

namespace gf {

namespace {

// Collects an item once it has settled in the lowest usable cell of its column. FixedUpdate polls
// for that moment, IsCollectionCell judges the column, and Collect queues the action and hides the
// object.
bool HoldsItems(CellType type) { return type == CellType::NORMAL || type == CellType::SPAWNER; }

}  // namespace

void DownWardItem::OnCreate() {
    isFallAble = true;
    _isMatchable = false;
    _isSwappable = true;
    _isExplodeAbleByNearMatches = false;
    _isGeneratorItem = false;
}

// The cell must be inside the board. If y=0 cannot hold items and y=1 and y=2 can, y=1 gives true,
// while y=2 gives false because the scan down meets y=1.
bool DownWardItem::IsCollectionCell(const gf::Board& board, Vector2Int cell) {
    if (!HoldsItems(board.Cells.At(cell.x, cell.y).CellType())) return false;
    for (int y = cell.y - 1; y >= 0; --y) {
        if (HoldsItems(board.Cells.At(cell.x, y).CellType())) return false;
    }
    return true;
}

void DownWardItem::FixedUpdate() {
    if (!_board || _isExploding || _isMoving || _isSwapping || !_isActive) return;
    if (!HelperMethods::IsInBoundaries(*_board, _position)) return;
    const Cell& cell = _board->Cells.At(_position.x, _position.y);
    if (cell.BoardItem() != this || cell.IsLocked() || cell.IsGettingFilled() || cell.IsGettingEmptied())
        return;
    if (cell.HasOverLayItem() || !IsCollectionCell(*_board, _position)) return;
    Collect();
}

void DownWardItem::Collect() {
    // Set first so that FixedUpdate returns early from now on and the item is collected once.
    _isExploding = true;
    QueueAction(_itemID, -1);
    gameObject()->SetActive(false);
}

}  // namespace gf
