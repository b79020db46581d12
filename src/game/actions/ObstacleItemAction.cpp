// SPDX-License-Identifier: MIT
#include "game/actions/ObstacleItemAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/board/Board.h"
#include "game/board/IBoardItem.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/core/LogUtil.h"

#include <string>

namespace gf {

// Hides a hit obstacle and plays its burst at once, then has it removed after a short wait.
// InitializeAction keeps the cell's item for Execute, which counts fixed steps up to _explodeTime
// before calling OnRemove. SetItemID has to come first, because the burst is chosen by _itemID.
void ObstacleItemAction::InitializeAction(gf::Board* board, Vector2Int pos, int /*value1*/, int /*value2*/) {
    _board = board;
    _pos = pos;
    const Cell& cell = board->Cells.At(pos.x, pos.y);
    _boardItem = cell.BoardItem();
    _counter = 0.f;
    _isFinished = false;
    if (cell.HasOverLayItem()) {
        LogUtil::Log("ObstacleItemAction (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) +
                     ") has overlay item");
        return;
    }
    if (_boardItem) _boardItem->transform()->gameObject()->SetActive(false);
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->PlayItemBurst(_itemID, LevelGrid::GetCellCenterWorld(pos));
}

void ObstacleItemAction::Execute() {
    if (_counter < _explodeTime) {
        // The step that reaches the limit only counts; removal comes on the next call.
        _counter += Time::fixedDeltaTime();
        return;
    }
    if (_boardItem) _boardItem->OnRemove();
    _isFinished = true;
}

}  // namespace gf
