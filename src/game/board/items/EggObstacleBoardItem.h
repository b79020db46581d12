// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/ObstacleBoardItem.h"

namespace gf {

// An egg: an obstacle the player may swap.
class EggObstacleBoardItem : public ObstacleBoardItem {
public:
    void OnExplode(int genItemId) override;

protected:
    void OnEnable() override;
};

}  // namespace gf
