// SPDX-License-Identifier: MIT
#include "game/actions/TntBlastEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/ItemParticleEffect.h"

namespace gf {

// Gives a pooled effect object a flash and a spray of sparks and plays both as one blast. Of
// builds the two particle systems once, and Play restarts them on each use, so Of has to come
// before Play.
TntBlastEffect* TntBlastEffect::Of(GameObject* effect) {
    if (auto* existing = effect->GetComponent<TntBlastEffect>()) return existing;
    auto* created = effect->AddComponent<TntBlastEffect>();
    created->CreateParts();
    return created;
}

void TntBlastEffect::CreateParts() {
    // The flash is one still particle that shrinks and fades.
    _flash = GameObject::Create("flash", gameObject())->AddComponent<ParticleSystem>();
    _flash->burstCount = 1;
    _flash->lifetime = 0.3f;
    _flash->startSpeedMin = 0.f;
    _flash->startSpeedMax = 0.f;
    _flash->startSize = 2.2f;
    _flash->endSize = 0.8f;
    _flash->startColor = {1.f, 0.97f, 0.8f, 0.95f};
    _flash->endColor = {1.f, 0.6f, 0.2f, 0.f};
    _flash->sprite = "effects/spark";
    _flash->sortingOrder = kSortingOrder;
    _flash->maxParticles = 1;

    _sparks = GameObject::Create("sparks", gameObject())->AddComponent<ParticleSystem>();
    _sparks->burstCount = 18;
    _sparks->lifetime = 0.45f;
    _sparks->startSpeedMin = 1.5f;
    _sparks->startSpeedMax = 3.5f;
    // Over 0.45 s this pull takes off 1.35 of upward speed, so even the slowest spark sent
    // straight up, at 1.5, is still rising when it fades.
    _sparks->gravity = {0.f, -3.f};
    _sparks->startSize = 0.32f;
    _sparks->endSize = 0.08f;
    _sparks->startColor = {1.f, 1.f, 1.f, 1.f};
    _sparks->endColor = {1.f, 0.8f, 0.6f, 0.f};
    _sparks->sprite = "effects/burst_red";
    _sparks->sortingOrder = kSortingOrder + 1;
    _sparks->maxParticles = 18;
}

void TntBlastEffect::Play() {
    for (ParticleSystem* part : {_flash, _sparks}) {
        // Clearing first keeps particles of an earlier blast out of this one.
        part->Clear();
        part->Play();
    }
    // The longest part lives 0.45 s, so 0.6 s lets everything fade before the object goes back.
    if (auto* pooled = gameObject()->GetComponent<ItemParticleEffect>()) pooled->Play(kShowSeconds);
}

}  // namespace gf
