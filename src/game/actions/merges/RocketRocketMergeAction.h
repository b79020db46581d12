// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/SimpleMergeAction.h"

namespace gf {

// Two rockets: a horizontal and a vertical rocket from the cell dragged onto, a cross one cell wide.
class RocketRocketMergeAction : public SimpleMergeAction {
public:
    void InitializeMergeAction(gf::Board* board, int item1ID, int item2ID, Vector2Int position1,
                               Vector2Int position2) override;
    void Execute() override { _isFinished = true; }
};

}  // namespace gf
