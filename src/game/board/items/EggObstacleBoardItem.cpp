// SPDX-License-Identifier: MIT
#include "game/board/items/EggObstacleBoardItem.h"

namespace gf {

// Obstacle activation runs first, so turning swapping on here overrides whatever it set.
void EggObstacleBoardItem::OnEnable() {
    ObstacleBoardItem::OnEnable();
    _isSwappable = true;
}

void EggObstacleBoardItem::OnExplode(int /*genItemId*/) { ExplodeUnlessCovered(); }

}  // namespace gf
