// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/ForwardingMergeAction.h"
#include "game/board/ItemIds.h"

namespace gf {

// Missile and vertical rocket: a missile that fires a vertical rocket at its target.
class MissileVerticalRocketMergeAction : public ForwardingMergeAction {
protected:
    void FireAll() override { Fire(_position2, ItemIds::kMissile, ItemIds::kVerticalRocket); }
};

}  // namespace gf
