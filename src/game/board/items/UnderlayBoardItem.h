// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoardItemBase.h"

namespace gf {

// A ground layer under a cell's item (grass): cleared by hits on its cell.
class UnderlayBoardItem : public BoardItemBase {
public:
    void OnCreate() override;
    void OnExplode(int genItemId) override;
    // Counts the goal, goes back to the pool and leaves its cell's underlay slot.
    void OnRemove() override;
};

}  // namespace gf
