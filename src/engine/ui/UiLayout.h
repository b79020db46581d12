// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/AnchorPreset.h"

namespace gf {

// Where a new node goes: an anchor preset, its size (added to the span along stretched axes) and
// its offset from the anchors, canvas units.
struct UiLayout {
    AnchorPreset anchor = AnchorPreset::Center;
    Vector2 size{100.f, 100.f};
    Vector2 position;
};

}  // namespace gf
