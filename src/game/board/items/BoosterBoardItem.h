// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoardItemBase.h"

namespace gf {

// A booster on the board (rockets, TNT, light ball, missile): falls and swaps, never matches.
class BoosterBoardItem : public BoardItemBase {
public:
    void OnRemove() override;

protected:
    void OnEnable() override;

private:
    bool HasCreationEffect() const;
};

}  // namespace gf
