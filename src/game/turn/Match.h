// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

namespace gf {

// One slot of a match line: whether it holds a cell, and which.
struct Match {
    bool IsMatch = false;
    Vector2Int Pos;
};

}  // namespace gf
