// SPDX-License-Identifier: MIT
#include "game/board/ItemParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/board/ObjectPool.h"

namespace gf {

void ItemParticleEffect::Play(float seconds) { _timeLeft = seconds; }

void ItemParticleEffect::FixedUpdate() {
    if (_timeLeft <= 0.f) return;
    _timeLeft -= Time::fixedDeltaTime();
    if (_timeLeft <= 0.f) ReturnToPool();
}

void ItemParticleEffect::ReturnToPool() {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return;
    switch (stack) {
        case Stack::NormalItem:
            pool->ReturnParticleEffect(gameObject(), ItemID);
            break;
        case Stack::Booster:
            pool->ReturnBoosterParticleEffect(gameObject(), ItemID);
            break;
        case Stack::BoosterCreation:
            pool->ReturnBoosterCreationEffect(gameObject());
            break;
        case Stack::MissileHit:
            pool->ReturnMissileHitEffect(gameObject());
            break;
        case Stack::MissileExplosion:
            pool->ReturnMissileExplosionEffect(gameObject());
            break;
        case Stack::MainEventUI:
            pool->ReturnMainEventUIEffect(gameObject());
            break;
        case Stack::None:
            GameObject::Destroy(gameObject());
            break;
    }
}

}  // namespace gf
