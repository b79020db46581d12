// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/ObstacleBoardItem.h"

namespace gf {

// A stone block.
class StoneObstacleBoardItem : public ObstacleBoardItem {
public:
    void OnExplode(int genItemId) override;
};

}  // namespace gf
