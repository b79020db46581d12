// SPDX-License-Identifier: MIT
#include "game/board/items/MissileBooster.h"

namespace gf {

void MissileBooster::OnClick(gf::Board* /*board*/, Vector2Int /*cell*/) {
    if (_isMoving || _isExploding || _isSwapping || _isClicked || _isMatching) return;
    _isClicked = true;
    OnExplode(-1);
}

void MissileBooster::OnSwap(IBoardItem* /*boardItem*/, IBoardItem* /*otherBoardItem*/) {
    if (!_isExploding && _isActive) OnExplode(-1);
}

// The missile's action plays its own launch sound.
void MissileBooster::OnExplode(int genItemId) {
    if (_isExploding || !_isActive || HitsCoverInstead()) return;
    _isExploding = true;
    OnRemove();
    QueueAction(_itemID, genItemId);
}

}  // namespace gf
