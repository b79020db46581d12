// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/ForwardingMergeAction.h"
#include "game/board/ItemIds.h"

namespace gf {

// Light ball and rocket: the light ball turns items into rockets of the merged rocket's orientation.
class LightBallRocketMergeAction : public ForwardingMergeAction {
protected:
    void FireAll() override {
        const int rocket = _item1ID == ItemIds::kLightBall ? _item2ID : _item1ID;
        Fire(_position2, ItemIds::kLightBall, rocket);
    }
};

}  // namespace gf
