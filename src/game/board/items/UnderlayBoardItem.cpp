// SPDX-License-Identifier: MIT
#include "game/board/items/UnderlayBoardItem.h"

#include "game/board/Board.h"
#include "game/board/ObjectPool.h"

namespace gf {

// Sets up a fixed ground layer drawn beneath the items. Its first hit queues the action, then
// removal reports the goal, returns the item to the pool and empties the cell's slot.
void UnderlayBoardItem::Awake() {
    BoardItemBase::Awake();
    SetSortingOrder(kSortingOrder);
}

void UnderlayBoardItem::OnCreate() {
    isFallAble = false;
    _isMatchable = false;
    _isSwappable = false;
}

void UnderlayBoardItem::OnExplode(int /*genItemId*/) {
    // Without this guard a second hit would report the goal and return the item to the pool twice.
    if (_isExploding) return;
    _isExploding = true;
    QueueAction(_itemID, 0);
    OnRemove();
}

void UnderlayBoardItem::OnRemove() {
    ReportGoal();
    if (auto* pool = ObjectPool::Instance()) pool->ReturnItem(this, ItemID());
    if (_board && _board->Cells.Contains(_position.x, _position.y)) {
        _board->Cells.At(_position.x, _position.y).SetUnderLayItem(nullptr);
    }
}

}  // namespace gf
