// SPDX-License-Identifier: MIT
#include "game/board/items/VerticalRocketBooster.h"

namespace gf {

// Clicks and swaps share one trigger, which a moving, exploding or already clicked rocket ignores;
// the explosion then removes the item, plays the sound and queues the action.
void VerticalRocketBooster::Trigger() {
    if (_isMoving || _isExploding || _isClicked) return;
    _isClicked = true;
    OnExplode(-1);
}

void VerticalRocketBooster::OnClick(gf::Board* /*board*/, Vector2Int /*cell*/) { Trigger(); }

void VerticalRocketBooster::OnSwap(IBoardItem* /*boardItem*/, IBoardItem* /*otherBoardItem*/) { Trigger(); }

void VerticalRocketBooster::OnExplode(int genItemId) {
    if (_isExploding || !_isActive || HitsCoverInstead()) return;
    _isExploding = true;
    OnRemove();
    Sfx::Play(SFXClips::Rocket);
    // A click or swap passes -1 here; a direct call to OnExplode passes its own id through.
    QueueAction(_itemID, genItemId);
}

}  // namespace gf
