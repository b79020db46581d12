// SPDX-License-Identifier: MIT
#include "game/actions/merges/RocketRocketMergeAction.h"

#include "game/board/ItemIds.h"

namespace gf {

// Keeps the merge's values through the base class, then requests both rockets on position2 at
// once, so no work is left for Execute, which just sets the finished flag.
void RocketRocketMergeAction::InitializeMergeAction(gf::Board* board, int item1ID, int item2ID,
                                                    Vector2Int position1, Vector2Int position2) {
    SimpleMergeAction::InitializeMergeAction(board, item1ID, item2ID, position1, position2);
    // Rockets ignore the second value.
    Fire(position2, ItemIds::kHorizontalRocket, 0);
    Fire(position2, ItemIds::kVerticalRocket, 0);
}

}  // namespace gf
