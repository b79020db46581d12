// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/SwappingPairEffect.h"
#include "game/board/ItemIds.h"

namespace gf {

// The merge of a TNT and a rocket: one swap, a short step apart and together, then both pieces vanish (the
// merge action fires the rockets). Its object is pooled: it goes back once its last burst has ended.
class TntRocketMergeParticleEffect : public SwappingPairEffect {
public:
    static constexpr int loopCount = 1;

    TntRocketMergeParticleEffect()
        : SwappingPairEffect({loopCount, 1.2f, 0.5f, 0.2f, 0.5f, false, false}, ItemIds::kTnt,
                             ItemIds::kHorizontalRocket) {}

    GameObject* tnt() const { return first(); }
    GameObject* rocket() const { return second(); }

protected:
    void OnExploded() override;
};

}  // namespace gf
