// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/ForwardingMergeAction.h"
#include "game/board/ItemIds.h"

namespace gf {

// Light ball and missile: the light ball turns items into missiles.
class LightBallMissileMergeAction : public ForwardingMergeAction {
protected:
    void FireAll() override { Fire(_position2, ItemIds::kLightBall, ItemIds::kMissile); }
};

}  // namespace gf
