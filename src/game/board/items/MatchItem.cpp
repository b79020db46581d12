// SPDX-License-Identifier: MIT
#include "game/board/items/MatchItem.h"

namespace gf {

void MatchItem::OnEnable() {
    isFallAble = true;
    _isMatchable = true;
    _isSwappable = true;
    _isShuffleAble = true;
    _isBooster = false;
    ResetOnActivation();
    _isMatching = false;
    _isActive = true;
    _isHighlightAble = true;
    _isMoving = false;
    Highlight(0.f);
}

void MatchItem::OnExplode(int /*genItemId*/) {
    if (_isExploding || _isMatching || !_isActive || HitsCoverInstead()) return;
    _isExploding = true;
    // -1 tells the colour item's action that an explosion, not a match, hit it.
    QueueAction(_itemID, -1);
}

void MatchItem::OnMatch() {
    if (_isExploding || !_isMatching) return;
    if (HitsCoverInstead()) {
        _isMatching = false;
        return;
    }
    _isExploding = true;
    QueueAction(_itemID, 0);
}

void MatchItem::OnRemove() { RequestRemoval(); }

}  // namespace gf
