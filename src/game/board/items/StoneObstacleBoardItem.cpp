// SPDX-License-Identifier: MIT
#include "game/board/items/StoneObstacleBoardItem.h"

namespace gf {

void StoneObstacleBoardItem::OnExplode(int /*genItemId*/) { ExplodeUnlessCovered(); }

}  // namespace gf
