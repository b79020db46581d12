// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/ItemParticleEffect.h"

namespace gf {

class GameObject;

// Builds what a pooled effect object shows (a rocket's trail, a missile's parts, a merge's pieces) and
// reserves its particles when the pool makes it, so a level in play takes effects ready from the pool.
void BuildEffectParts(GameObject* effect, ItemParticleEffect::Stack stack, int itemID);

}  // namespace gf
