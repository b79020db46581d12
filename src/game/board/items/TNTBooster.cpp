// SPDX-License-Identifier: MIT
#include "game/board/items/TNTBooster.h"

namespace gf {

// Clicks and swaps share one trigger, which explodes the item with id -1 unless it is moving,
// exploding or already clicked.
void TNTBooster::Trigger() {
    if (_isMoving || _isExploding || _isClicked) return;
    _isClicked = true;
    OnExplode(-1);
}

void TNTBooster::OnClick(gf::Board* /*board*/, Vector2Int /*cell*/) { Trigger(); }

void TNTBooster::OnSwap(IBoardItem* /*boardItem*/, IBoardItem* /*otherBoardItem*/) { Trigger(); }

void TNTBooster::OnExplode(int genItemId) {
    // HitsCoverInstead() is asked last, and when it returns true nothing is marked, so a later hit
    // can still explode the item.
    if (_isExploding || !_isActive || HitsCoverInstead()) return;
    _isExploding = true;
    Sfx::Play(SFXClips::TNTSound);
    QueueAction(_itemID, genItemId);
    OnRemove();
}

}  // namespace gf
