// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

namespace gf {

class GameObject;

// What a pointer handler learns of the press: output pixels, y down.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    // Since the last event of this press.
    Vector2 delta;
    // The object that took the press (the down handler, else the click handler), or null.
    GameObject* pointerPress = nullptr;
};

}  // namespace gf
