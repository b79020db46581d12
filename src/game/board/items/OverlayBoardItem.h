// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoardItemBase.h"

namespace gf {

// A cover over a cell's item: it protects what is under it until it is hit.
class OverlayBoardItem : public BoardItemBase {
public:
    // Over the items (0) and under the effects, whatever came to its cell later.
    static constexpr int kSortingOrder = 5;

    void OnCreate() override;
    void OnExplode(int genItemId) override;

protected:
    void Awake() override;
};

}  // namespace gf
