// SPDX-License-Identifier: MIT
#include "game/board/items/GoldbirdObstacleBoardItem.h"

namespace gf {

// Obstacle activation runs first, so switching off near-match hits here overrides whatever it set.
void GoldbirdObstacleBoardItem::OnEnable() {
    ObstacleBoardItem::OnEnable();
    _isExplodeAbleByNearMatches = false;
}

void GoldbirdObstacleBoardItem::OnExplode(int /*genItemId*/) { ExplodeUnlessCovered(); }

}  // namespace gf
