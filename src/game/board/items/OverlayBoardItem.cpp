// SPDX-License-Identifier: MIT
#include "game/board/items/OverlayBoardItem.h"

#include "game/board/ObjectPool.h"

namespace gf {

// Sets up a cover that draws above the items and cannot fall, match or swap. Its first hit plays a
// burst straight from the pool, without queuing an action, then removes it.
void OverlayBoardItem::Awake() {
    BoardItemBase::Awake();
    SetSortingOrder(kSortingOrder);
}

void OverlayBoardItem::OnCreate() {
    isFallAble = false;
    _isMatchable = false;
    _isSwappable = false;
    _isExplodeAbleByNearMatches = true;
    _isProtectingUnderIt = true;
}

void OverlayBoardItem::OnExplode(int /*genItemId*/) {
    if (_isExploding) return;
    _isExploding = true;
    // Without a pool only the burst is skipped; removal still follows.
    if (auto* pool = ObjectPool::Instance()) pool->PlayItemBurst(_itemID, transform()->position());
    OnRemove();
}

}  // namespace gf
