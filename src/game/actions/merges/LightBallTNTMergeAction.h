// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/ForwardingMergeAction.h"
#include "game/board/ItemIds.h"

namespace gf {

// Light ball and TNT: the light ball turns items into TNTs.
class LightBallTNTMergeAction : public ForwardingMergeAction {
protected:
    void FireAll() override { Fire(_position2, ItemIds::kLightBall, ItemIds::kTnt); }
};

}  // namespace gf
