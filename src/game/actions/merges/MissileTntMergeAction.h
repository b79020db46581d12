// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/ForwardingMergeAction.h"
#include "game/board/ItemIds.h"

namespace gf {

// Missile and TNT: a missile that sets off a TNT at its target.
class MissileTntMergeAction : public ForwardingMergeAction {
protected:
    void FireAll() override { Fire(_position2, ItemIds::kMissile, ItemIds::kTnt); }
};

}  // namespace gf
