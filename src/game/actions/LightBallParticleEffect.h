// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace gf {

class LightBallRay;
class ParticleSystem;
class SpriteRenderer;

// The parts of the light ball's pooled effect object: the spinning picture, the charging sparkles, the burst
// and the rays. Creates them once, when first added; pooled reuse keeps them.
class LightBallParticleEffect : public Component {
public:
    // Six rays: enough to keep a steady stream at one ray per 0.05 s while each fades for 0.6 s.
    static constexpr int kRayCount = 6;
    static constexpr float kSpinDegreesPerSecond = 1000.f;

    SpriteRenderer* lightBallSprite = nullptr;
    ParticleSystem* chargingParticleEffects = nullptr;
    std::vector<LightBallRay*> lightBallRays;
    ParticleSystem* lightBallExplosionParticles = nullptr;

    bool isSpinning() const { return _rotationTween.IsActive(); }

    // The effect of a pooled object, its parts built at once (also while the object is inactive).
    static LightBallParticleEffect* Of(GameObject* effect);

protected:
    void Awake() override;
    // Shows the picture and the charging sparkles and spins the picture.
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateParts();

    Tween _rotationTween;
};

}  // namespace gf
