// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/UnderlayBoardItem.h"

#include <string>

namespace gf {

// Dark grass: the first hit turns it light, the second clears it.
class DarkGrassUnderlayBoardItem : public UnderlayBoardItem {
public:
    void ApplyTemplate(const ItemData& data) override;
    void OnExplode(int genItemId) override;

    bool IsInStageTwo() const { return _isStageTwo; }

private:
    std::string _lightGrassSprite;
    bool _isStageTwo = false;
};

}  // namespace gf
