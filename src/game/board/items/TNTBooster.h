// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoosterBoardItem.h"

namespace gf {

// The TNT that blows up the area around it.
class TNTBooster : public BoosterBoardItem {
public:
    void OnClick(gf::Board* board, Vector2Int cell) override;
    void OnSwap(IBoardItem* boardItem, IBoardItem* otherBoardItem) override;
    void OnExplode(int genItemId) override;

private:
    void Trigger();
};

}  // namespace gf
