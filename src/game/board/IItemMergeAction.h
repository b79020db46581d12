// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

namespace gf {

class Board;

// The merge of two boosters swapped together; pooled like item actions.
class IItemMergeAction {
public:
    virtual ~IItemMergeAction() = default;
    virtual void InitializeMergeAction(gf::Board* board, int item1ID, int item2ID, Vector2Int position1,
                                       Vector2Int position2) = 0;
    virtual int Item1ID() const = 0;
    virtual void SetItem1ID(int id) = 0;
    virtual int Item2ID() const = 0;
    virtual void SetItem2ID(int id) = 0;
    virtual void Execute() = 0;
    virtual bool IsFinished() const = 0;
    // Builds what the merge shows, when the pool makes the action, so that the first merge does not.
    virtual void Prepare() {}
};

}  // namespace gf
