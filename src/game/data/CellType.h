// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// The fixed kind of a board cell.
enum class CellType {
    NORMAL = 0,
    // Also receives a new filler item whenever it is empty and unlocked.
    SPAWNER = 1,
    // A hole: holds nothing, nothing falls into or through it.
    BLANK = 2,
    // A gap items fall through in one move.
    SHIFTER = 3,
};

}  // namespace gf
