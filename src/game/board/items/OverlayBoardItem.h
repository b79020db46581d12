// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoardItemBase.h"

namespace gf {

// A cover over a cell's item: it protects what is under it until it is hit.
class OverlayBoardItem : public BoardItemBase {
public:
    void OnCreate() override;
    void OnExplode(int genItemId) override;
};

}  // namespace gf
