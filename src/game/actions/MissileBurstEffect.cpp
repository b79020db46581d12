// SPDX-License-Identifier: MIT
#include "game/actions/MissileBurstEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/ItemParticleEffect.h"

namespace gf {

// Gives a pooled effect object two particle systems and replays them each time PlayOn is called.
// Of finds the component or adds it and has CreateParts build both systems. The kind counts only
// on that first use: later calls keep the parts already made, so an object must always be played
// with the same kind.
MissileBurstEffect* MissileBurstEffect::Of(GameObject* effectObject, Kind kind) {
    if (auto* existing = effectObject->GetComponent<MissileBurstEffect>()) return existing;
    auto* burst = effectObject->AddComponent<MissileBurstEffect>();
    burst->CreateParts(kind);
    return burst;
}

void MissileBurstEffect::PlayOn(GameObject* effectObject, Kind kind) {
    if (!effectObject) return;
    MissileBurstEffect* burst = Of(effectObject, kind);
    // Removes particles left from the last use before both systems start again.
    burst->sparks->Clear();
    burst->flash->Clear();
    burst->sparks->Play();
    burst->flash->Play();
    // Starts the timed part of the pooled object, if it has one; the burst plays without it too.
    if (auto* pooled = effectObject->GetComponent<ItemParticleEffect>())
        pooled->Play(ItemParticleEffect::kBurstSeconds);
}

// Sets up both systems for one kind, with more, faster and larger sparks for a hit than for a
// launch.
void MissileBurstEffect::CreateParts(Kind kind) {
    const bool hit = kind == Kind::Hit;
    sparks = gameObject()->AddComponent<ParticleSystem>();
    sparks->sprite = "effects/spark";
    sparks->burstCount = hit ? 18 : 10;
    sparks->lifetime = 0.4f;
    sparks->startSpeedMin = hit ? 1.2f : 0.8f;
    sparks->startSpeedMax = hit ? 2.6f : 1.6f;
    sparks->startSize = hit ? 0.22f : 0.16f;
    sparks->endSize = 0.02f;
    sparks->startColor = hit ? Color{1.f, 0.9f, 0.55f, 1.f} : Color{1.f, 0.75f, 0.4f, 0.9f};
    sparks->endColor = {1.f, 0.4f, 0.1f, 0.f};
    sparks->sortingOrder = 60;
    sparks->maxParticles = 32;
    sparks->seed = hit ? 7u : 11u;

    // The hit flashes; the launch blows a ring of smoke.
    flash = gameObject()->AddComponent<ParticleSystem>();
    flash->sprite = hit ? "effects/star" : "effects/missile_smoke";
    flash->burstCount = hit ? 3 : 6;
    flash->lifetime = hit ? 0.25f : 0.4f;
    flash->startSpeedMin = hit ? 0.f : 0.4f;
    flash->startSpeedMax = hit ? 0.2f : 0.9f;
    flash->startSize = hit ? 0.9f : 0.3f;
    // Grows while it fades, unlike the sparks, which shrink to 0.02.
    flash->endSize = hit ? 1.3f : 0.55f;
    flash->startColor = hit ? Color{1.f, 1.f, 0.9f, 0.9f} : Color{1.f, 1.f, 1.f, 0.85f};
    flash->endColor = hit ? Color{1.f, 0.7f, 0.3f, 0.f} : Color{0.8f, 0.8f, 0.85f, 0.f};
    // One above the sparks, so the flash is drawn over them.
    flash->sortingOrder = 61;
    flash->maxParticles = 8;
}

}  // namespace gf
