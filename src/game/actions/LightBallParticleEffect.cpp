// SPDX-License-Identifier: MIT
#include "game/actions/LightBallParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/actions/LightBallRay.h"
#include "game/board/ItemIds.h"
#include "game/board/ObjectPool.h"

#include <string>

namespace gf {
namespace {

// Drawn above the board's items (which use small orders) and their outlines.
constexpr int kRaySortingOrder = 40;
// The rays at 40 pass behind this picture, and the particles at 50 are drawn in front of it.
constexpr int kPictureSortingOrder = 45;
constexpr int kParticleSortingOrder = 50;

}  // namespace

// Looks for the component before adding one, so an object lent again by its pool keeps the parts
// it already has. Callers may use lightBallSprite, the rays and both particle systems as soon as
// this returns.
LightBallParticleEffect* LightBallParticleEffect::Of(GameObject* effect) {
    if (auto* existing = effect->GetComponent<LightBallParticleEffect>()) return existing;
    // On an inactive object Awake waits for the activation: the parts are built now instead.
    auto* created = effect->AddComponent<LightBallParticleEffect>();
    // lightBallSprite is the sign that the parts exist, because CreateParts sets it before the
    // others. If Awake already ran inside AddComponent, the test skips a second build, which would
    // leave a duplicate set of children and twelve rays in the list.
    if (!created->lightBallSprite) created->CreateParts();
    return created;
}

void LightBallParticleEffect::Awake() {
    // When Of has built the parts on an inactive object, the later Awake finds them here and adds
    // nothing.
    if (!lightBallSprite) CreateParts();
}

// Has no guard of its own, so both callers test lightBallSprite first. It must run before
// OnEnable, which uses the picture and the charging particles without a null check.
void LightBallParticleEffect::CreateParts() {
    GameObject* picture = GameObject::Create("lightBallSprite", gameObject());
    lightBallSprite = picture->AddComponent<SpriteRenderer>();
    if (const ObjectPool* pool = ObjectPool::Instance()) {
        lightBallSprite->sprite = pool->GetBoosterSprite(ItemIds::kLightBall);
    } else {
        lightBallSprite->sprite = "boosters/light_ball";
    }
    lightBallSprite->sortingOrder = kPictureSortingOrder;

    GameObject* charging = GameObject::Create("chargingParticleEffects", gameObject());
    chargingParticleEffects = charging->AddComponent<ParticleSystem>();
    // No burst, only a steady stream. At 40 particles a second living 0.35 s each, about 14 are
    // alive at once, well below the limit of 32.
    chargingParticleEffects->burstCount = 0;
    chargingParticleEffects->rate = 40.f;
    chargingParticleEffects->looping = true;
    chargingParticleEffects->lifetime = 0.35f;
    chargingParticleEffects->startSpeedMin = 0.4f;
    chargingParticleEffects->startSpeedMax = 0.9f;
    chargingParticleEffects->startSize = 0.12f;
    chargingParticleEffects->endSize = 0.02f;
    chargingParticleEffects->startColor = Color{1.f, 0.95f, 0.6f, 1.f};
    chargingParticleEffects->endColor = Color{1.f, 1.f, 1.f, 0.f};
    chargingParticleEffects->sprite = "effects/spark";
    chargingParticleEffects->sortingOrder = kParticleSortingOrder;
    chargingParticleEffects->maxParticles = 32;

    GameObject* burst = GameObject::Create("lightBallExplosionParticles", gameObject());
    lightBallExplosionParticles = burst->AddComponent<ParticleSystem>();
    // All 24 particles leave together, which fits in the limit of 32.
    lightBallExplosionParticles->burstCount = 24;
    lightBallExplosionParticles->duration = 0.f;
    // Short-lived: the effect object goes back to the pool 0.2 s after the burst.
    lightBallExplosionParticles->lifetime = 0.2f;
    lightBallExplosionParticles->startSpeedMin = 2.f;
    lightBallExplosionParticles->startSpeedMax = 4.f;
    lightBallExplosionParticles->startSize = 0.25f;
    lightBallExplosionParticles->endSize = 0.05f;
    lightBallExplosionParticles->startColor = Color{1.f, 1.f, 0.8f, 1.f};
    lightBallExplosionParticles->endColor = Color{1.f, 0.9f, 0.4f, 0.f};
    lightBallExplosionParticles->sprite = "effects/star";
    lightBallExplosionParticles->sortingOrder = kParticleSortingOrder;
    lightBallExplosionParticles->maxParticles = 32;

    lightBallRays.reserve(kRayCount);
    for (int i = 0; i < kRayCount; ++i) {
        GameObject* ray = GameObject::Create("lightBallRay" + std::to_string(i), gameObject());
        // The line is added before LightBallRay, whose Awake looks for a LineRenderer on the same
        // object and would otherwise add its own.
        auto* line = ray->AddComponent<LineRenderer>();
        line->width = 0.12f;
        line->sprite = "effects/ray";
        line->sortingOrder = kRaySortingOrder;
        // The ray's two ends, set on activation; made now so the first light ball of a level does not.
        line->points.resize(2);
        lightBallRays.push_back(ray->AddComponent<LightBallRay>());
    }
}

// Runs at each activation, so a reused effect starts with both children showing, whatever state
// its last use left them in.
void LightBallParticleEffect::OnEnable() {
    lightBallSprite->gameObject()->SetActive(true);
    chargingParticleEffects->gameObject()->SetActive(true);
    // Stops an earlier spin first, so that two tweens never turn the same picture. One turn takes
    // 360 / 1000 = 0.36 s, and the loop count of -1 repeats it until it is killed.
    _rotationTween.Kill();
    // Each loop adds a full turn to the angle, so the spin never winds back.
    _rotationTween = Tweens::LocalRotate(lightBallSprite->transform(), 360.f, 360.f / kSpinDegreesPerSecond,
                                         RotateMode::Full)
                         .SetRelative()
                         .SetEase(Ease::Linear)
                         .SetLoops(-1, LoopType::Incremental)
                         .SetUpdate(UpdateMode::Fixed);
}

// The spin has no end of its own, so it has to be stopped when the effect is switched off.
void LightBallParticleEffect::OnDisable() {
    _rotationTween.Kill();
    // Leaves an empty handle, so isSpinning() no longer asks about the killed tween.
    _rotationTween = Tween{};
}

}  // namespace gf
