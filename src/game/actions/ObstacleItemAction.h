// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/SimpleItemAction.h"

namespace gf {

class IBoardItem;

// A hit obstacle: it bursts and leaves the board 0.2 s later; under a cover it stays and the hit
// passes to the cover.
class ObstacleItemAction : public SimpleItemAction {
public:
    static constexpr float _explodeTime = 0.2f;

    void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) override;
    void Execute() override;

private:
    IBoardItem* _boardItem = nullptr;
    float _counter = 0.f;
};

}  // namespace gf
