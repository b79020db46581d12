// SPDX-License-Identifier: MIT
#include "game/board/Cell.h"

#include "game/board/IBoardItem.h"

#include <cassert>

namespace gf {

// Keeps a cell's item layers and lock count, and tells an item its position when a setter stores
// it. Setting null clears only the cell's side.
Cell::Cell(Vector2Int position, gf::CellType type, IBoardItem* item, IBoardItem* underlay,
           IBoardItem* overlay)
    : _cellType(type), _cellPosition(position), _underLayBoardItem(underlay), _overLayBoardItem(overlay) {
    SetItem(item);
}

void Cell::SetItem(IBoardItem* item) {
    _boardItem = item;
    if (item) item->SetPosition(_cellPosition);
}

void Cell::SetUnderLayItem(IBoardItem* item) {
    _underLayBoardItem = item;
    if (item) item->SetPosition(_cellPosition);
}

void Cell::SetOverLayItem(IBoardItem* item) {
    _overLayBoardItem = item;
    if (item) item->SetPosition(_cellPosition);
}

void Cell::SetIsLocked(bool value) {
    // Two locks make the count 2; the first release leaves 1 and the cell still locked, the second
    // reaches 0 and unlocks it.
    _lockCount += value ? 1 : -1;
    assert(_lockCount >= 0 && "a lock was released that was never taken");
    _isLocked = _lockCount > 0;
}

}  // namespace gf
