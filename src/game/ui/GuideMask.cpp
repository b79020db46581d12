// SPDX-License-Identifier: MIT
#include "game/ui/GuideMask.h"

#include "game/ui/RaiseOnce.h"

#include <utility>

namespace gf {

void GuideMask::Show(std::string hintText, RectF hole, bool hasDrag, Vector2 dragStart,
                     std::string direction) {
    _hintText = std::move(hintText);
    _hole = hole;
    _hasDrag = hasDrag;
    _dragStart = dragStart;
    _direction = std::move(direction);
    _showing = true;
}

void GuideMask::Close() {
    if (!_showing) return;
    _showing = false;
    RaiseOnce(onClose);
}

}  // namespace gf
