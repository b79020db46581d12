// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/UnderlayBoardItem.h"

namespace gf {

// Light grass: one hit clears it.
class LightGrassUnderLayBoardItem : public UnderlayBoardItem {
public:
    void OnExplode(int genItemId) override;
};

}  // namespace gf
