// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

class Board;

// The checkered cell tiles drawn behind a board's items; holes and shifter gaps stay open, so
// shaped boards read at a glance.
class BoardTiles : public Component {
public:
    static constexpr int kSortingOrder = -100;

    void Build(const Board& board);
};

}  // namespace gf
