// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <vector>

namespace gf {

enum class PointerPhase { Down, Move, Up };

// One pointer change (mouse or finger) in output pixels, y down from the top-left corner.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;

    constexpr bool operator==(const PointerEvent&) const = default;
};

using PointerEvents = std::vector<PointerEvent>;

}  // namespace gf
