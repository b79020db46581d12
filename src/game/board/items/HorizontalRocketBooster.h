// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoosterBoardItem.h"

namespace gf {

// The rocket that clears its row.
class HorizontalRocketBooster : public BoosterBoardItem {
public:
    void OnClick(gf::Board* board, Vector2Int cell) override;
    void OnSwap(IBoardItem* boardItem, IBoardItem* otherBoardItem) override;
    void OnExplode(int genItemId) override;
};

}  // namespace gf
