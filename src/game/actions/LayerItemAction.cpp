// SPDX-License-Identifier: MIT
#include "game/actions/LayerItemAction.h"

#include "engine/core/GameObject.h"
#include "game/board/Board.h"
#include "game/board/IBoardItem.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"

namespace gf {

// Plays the burst of a hit layer at its cell, after hiding the overlay's object if _hidesOverlay
// is set; Execute then finishes the action on its first call. _itemID is read but not set here, so
// it must be set beforehand.
void LayerItemAction::InitializeAction(gf::Board* board, Vector2Int pos, int /*value1*/, int /*value2*/) {
    _board = board;
    _pos = pos;
    _isFinished = false;
    if (_hidesOverlay) {
        if (IBoardItem* overlay = board->Cells.At(pos.x, pos.y).OverLayBoardItem()) {
            overlay->transform()->gameObject()->SetActive(false);
        }
    }
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->PlayItemBurst(_itemID, LevelGrid::GetCellCenterWorld(pos));
}

}  // namespace gf
