// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoosterBoardItem.h"

#include <vector>

namespace gf {

// The light ball that clears every item of one colour.
class LightBallBooster : public BoosterBoardItem {
public:
    void OnClick(gf::Board* board, Vector2Int cell) override;
    void OnSwap(IBoardItem* boardItem, IBoardItem* otherBoardItem) override;
    void OnExplode(int genItemId) override;

    // The most frequent colour id (0..4) on the board that no other light ball is clearing, first met
    // wins ties, scanning columns from the left and each from the bottom; -1 when there is none.
    static int MostFrequentColour(const gf::Board* board, const std::vector<int>& skip);
};

}  // namespace gf
