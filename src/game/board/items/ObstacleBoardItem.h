// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoardItemBase.h"

namespace gf {

// An obstacle that stays in place, protects the layer below and is hit by neighbouring matches.
class ObstacleBoardItem : public BoardItemBase {
public:
    void OnClick(gf::Board* board, Vector2Int cell) override;
    void OnExplode(int genItemId) override;
    void OnRemove() override;

protected:
    void OnEnable() override;
    // The hit of the stone, egg and gold bird: under an overlay it stays hittable.
    void ExplodeUnlessCovered();
};

}  // namespace gf
