// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoardItemBase.h"

namespace gf {

// A ground layer under a cell's item (grass): cleared by hits on its cell.
class UnderlayBoardItem : public BoardItemBase {
public:
    // Under the items (0) and over the board's tiles, whichever was made first.
    static constexpr int kSortingOrder = -10;

    void OnCreate() override;
    void OnExplode(int genItemId) override;
    // Counts the goal, goes back to the pool and leaves its cell's underlay slot.
    void OnRemove() override;

protected:
    void Awake() override;
};

}  // namespace gf
