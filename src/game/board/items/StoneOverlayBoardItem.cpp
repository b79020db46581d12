// SPDX-License-Identifier: MIT
#include "game/board/items/StoneOverlayBoardItem.h"

namespace gf {

// The first hit plays the sound and queues the action, without calling OnRemove() here.
void StoneOverlayBoardItem::OnExplode(int /*genItemId*/) {
    if (_isExploding) return;
    _isExploding = true;
    Sfx::Play(SFXClips::StoneBreakingSound);
    QueueAction(_itemID, 0);
}

}  // namespace gf
