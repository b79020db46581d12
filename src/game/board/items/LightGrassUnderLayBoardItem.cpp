// SPDX-License-Identifier: MIT
#include "game/board/items/LightGrassUnderLayBoardItem.h"

namespace gf {

// The first hit queues the action, plays a grass sound and runs the inherited removal; repeat hits
// do nothing.
void LightGrassUnderLayBoardItem::OnExplode(int /*genItemId*/) {
    if (_isExploding) return;
    _isExploding = true;
    QueueAction(_itemID, 0);
    PlayRandomGrassSound();
    OnRemove();
}

}  // namespace gf
