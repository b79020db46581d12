// SPDX-License-Identifier: MIT
#include "game/board/items/HorizontalRocketBooster.h"

namespace gf {

void HorizontalRocketBooster::OnClick(gf::Board* /*board*/, Vector2Int /*cell*/) {
    if (_isMoving || _isExploding || _isSwapping || _isClicked) return;
    _isClicked = true;
    OnExplode(-1);
}

// A swapped rocket goes off even when a click got there first.
void HorizontalRocketBooster::OnSwap(IBoardItem* /*boardItem*/, IBoardItem* /*otherBoardItem*/) {
    OnExplode(-1);
}

void HorizontalRocketBooster::OnExplode(int genItemId) {
    if (_isExploding || !_isActive || HitsCoverInstead()) return;
    _isExploding = true;
    OnRemove();
    Sfx::Play(SFXClips::Rocket);
    QueueAction(_itemID, genItemId);
}

}  // namespace gf
