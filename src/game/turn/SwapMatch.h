// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/turn/ShakeDirection.h"

namespace gf {

// A possible move found for the hint: the item at (x, y) moves one cell in `direction`.
struct SwapMatch {
    int x = 0;
    int y = 0;
    ShakeDirection direction = ShakeDirection::Right;

    // The cell the item moves into.
    Vector2Int GetOrginalCell() const {
        switch (direction) {
            case ShakeDirection::Right:
                return {x + 1, y};
            case ShakeDirection::Up:
                return {x, y + 1};
            case ShakeDirection::Left:
                return {x - 1, y};
            case ShakeDirection::Down:
                return {x, y - 1};
        }
        return {x, y};
    }
    bool operator==(const SwapMatch&) const = default;
};

}  // namespace gf
