// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/ObstacleBoardItem.h"

namespace gf {

// A gold bird: an obstacle that neighbouring matches do not hit.
class GoldbirdObstacleBoardItem : public ObstacleBoardItem {
public:
    void OnExplode(int genItemId) override;

protected:
    void OnEnable() override;
};

}  // namespace gf
