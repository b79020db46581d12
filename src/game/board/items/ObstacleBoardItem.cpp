// SPDX-License-Identifier: MIT
#include "game/board/items/ObstacleBoardItem.h"

namespace gf {

void ObstacleBoardItem::OnEnable() {
    isFallAble = false;
    _isMatchable = false;
    _isSwappable = false;
    _isExplodeAbleByNearMatches = true;
    _isGeneratorItem = false;
    _isProtectingUnderIt = true;
    ResetOnActivation();
    Highlight(0.f);
}

void ObstacleBoardItem::OnClick(gf::Board* /*board*/, Vector2Int /*cell*/) { Wobble(); }

void ObstacleBoardItem::OnExplode(int /*genItemId*/) {
    if (_isExploding) return;
    _isExploding = true;
    QueueAction(_itemID, 0);
}

void ObstacleBoardItem::ExplodeUnlessCovered() {
    if (_isExploding) return;
    if (!CellHasOverlay()) {
        Sfx::Play(SFXClips::StoneBreakingSound);
        _isExploding = true;
    }
    QueueAction(_itemID, 0);
}

// Under an overlay the goal is counted when the overlay goes, not here.
void ObstacleBoardItem::OnRemove() {
    RequestRemoval();
    if (!CellHasOverlay()) ReportGoal();
}

}  // namespace gf
