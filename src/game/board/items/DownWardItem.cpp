// SPDX-License-Identifier: MIT
#include "game/board/items/DownWardItem.h"

namespace gf {

void DownWardItem::OnCreate() {
    isFallAble = true;
    _isMatchable = false;
    _isSwappable = true;
    _isExplodeAbleByNearMatches = false;
    _isGeneratorItem = false;
}

}  // namespace gf
