// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/ForwardingMergeAction.h"
#include "game/board/ItemIds.h"

namespace gf {

// Missile and horizontal rocket: a missile that fires a horizontal rocket at its target.
class MissileHorizontalRocketMergeAction : public ForwardingMergeAction {
protected:
    void FireAll() override { Fire(_position2, ItemIds::kMissile, ItemIds::kHorizontalRocket); }
};

}  // namespace gf
