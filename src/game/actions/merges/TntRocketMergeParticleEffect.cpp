// SPDX-License-Identifier: MIT
#include "game/actions/merges/TntRocketMergeParticleEffect.h"

#include "engine/core/GameObject.h"
#include "game/board/ItemParticleEffect.h"

namespace gf {

// Once the pieces are hidden, plays the closing burst of the ItemParticleEffect on the same
// object; without one of the matching stack, nothing happens.
void TntRocketMergeParticleEffect::OnExploded() {
    auto* effect = gameObject()->GetComponent<ItemParticleEffect>();
    if (effect && effect->stack == ItemParticleEffect::Stack::TntRocketMerge)
        effect->Play(ItemParticleEffect::kBurstSeconds);
}

}  // namespace gf
