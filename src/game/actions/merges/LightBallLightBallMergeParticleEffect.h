// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/SwappingPairEffect.h"
#include "game/board/ItemIds.h"

namespace gf {

// The merge of two light balls: five swaps inside a glowing ball, out to twice the offset, back to the
// centre, and a burst of stars.
class LightBallLightBallMergeParticleEffect : public SwappingPairEffect {
public:
    static constexpr int loopCount = 5;

    LightBallLightBallMergeParticleEffect()
        : SwappingPairEffect({loopCount, 2.f, 1.f, 0.f, 0.5f, true, true}, ItemIds::kLightBall,
                             ItemIds::kLightBall) {}

    GameObject* lightBall1() const { return first(); }
    GameObject* lightBall2() const { return second(); }
};

}  // namespace gf
