// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <vector>

namespace gf {

class GameObject;
class ParticleSystem;
class SpriteRenderer;

// The merge of two TNTs: a TNT picture grows to four times its size, its fuse burns down, and it bursts.
// Its parts are created on first use and kept while pooled.
class TntTntMergeParticleEffect : public Component {
public:
    static constexpr float kGrowTime = 0.3f;
    static constexpr float kFuseTime = 0.3f;
    static constexpr Vector3 _explosionScale{4.f, 4.f, 4.f};

    // Builds the parts now (a pooled effect's warm-up); playing builds them otherwise.
    void PrepareParts() {
        if (!_tntSpriteRenderer) CreateParts();
    }
    void PlayExplosionEffect();

    const std::vector<ParticleSystem*>& explosionParticles() const { return _explosionParticles; }
    ParticleSystem* fuseEffect() const { return _fuseParticle; }
    GameObject* fuseEndDestination() const { return _fuseEndDestination; }
    SpriteRenderer* tntSprite() const { return _tntSpriteRenderer; }

private:
    void CreateParts();
    void OnGrown();
    void OnFuseBurnt();

    std::vector<ParticleSystem*> _explosionParticles;
    GameObject* _fuseEndDestination = nullptr;
    ParticleSystem* _fuseParticle = nullptr;
    SpriteRenderer* _tntSpriteRenderer = nullptr;
    Vector3 _initialFusePosition{0.06f, 0.12f, 0.f};
};

}  // namespace gf
