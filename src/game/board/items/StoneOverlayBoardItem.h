// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/OverlayBoardItem.h"

namespace gf {

// A stone cover; its action breaks it.
class StoneOverlayBoardItem : public OverlayBoardItem {
public:
    void OnExplode(int genItemId) override;
};

}  // namespace gf
