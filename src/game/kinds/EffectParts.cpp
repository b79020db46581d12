// SPDX-License-Identifier: MIT
#include "game/kinds/EffectParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/actions/LightBallParticleEffect.h"
#include "game/actions/MissileBurstEffect.h"
#include "game/actions/MissileParticleEffect.h"
#include "game/actions/RocketEffect.h"
#include "game/actions/TntBlastEffect.h"
#include "game/actions/merges/TntRocketMergeParticleEffect.h"
#include "game/board/ItemIds.h"

namespace gf {
namespace {

// Picks the parts an effect object needs from its stack and, for boosters, from the item id as
// well. BuildEffectParts is the entry point and passes the Booster stack on to BuildBoosterParts,
// where both rocket ids share one effect and an unlisted id adds nothing. Whatever was chosen,
// control returns to the particle loop at the end.
void BuildBoosterParts(GameObject* effect, int itemID) {
    switch (itemID) {
        case ItemIds::kTnt:
            TntBlastEffect::Of(effect);
            // The burst is prepared only if the object carries an ItemParticleEffect; without one
            // the blast parts alone are built.
            if (auto* pooled = effect->GetComponent<ItemParticleEffect>()) pooled->PrepareBurst();
            break;
        case ItemIds::kHorizontalRocket:
        case ItemIds::kVerticalRocket:
            RocketEffect::Of(effect);
            break;
        case ItemIds::kLightBall:
            LightBallParticleEffect::Of(effect);
            break;
        case ItemIds::kMissile:
            MissileParticleEffect::Of(effect);
            break;
        default:
            break;
    }
}

}  // namespace

void BuildEffectParts(GameObject* effect, ItemParticleEffect::Stack stack, int itemID) {
    using Stack = ItemParticleEffect::Stack;
    switch (stack) {
        case Stack::Booster:
            BuildBoosterParts(effect, itemID);
            break;
        case Stack::MissileHit:
            MissileBurstEffect::Of(effect, MissileBurstEffect::Kind::Hit);
            break;
        case Stack::MissileExplosion:
            // The MissileExplosion stack shows the Launch kind of burst, not the Hit kind.
            MissileBurstEffect::Of(effect, MissileBurstEffect::Kind::Launch);
            break;
        case Stack::TntRocketMerge:
            effect->AddComponent<TntRocketMergeParticleEffect>()->PrepareParts();
            break;
        default:
            break;
    }
    // Runs after the switch so that particle systems added there are reserved too, and also for
    // stacks that add no parts.
    for (ParticleSystem* particles : effect->GetComponentsInChildren<ParticleSystem>(true))
        particles->Reserve();
}

}  // namespace gf
