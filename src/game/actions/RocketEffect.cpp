// SPDX-License-Identifier: MIT
#include "game/actions/RocketEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/ObjectPool.h"

namespace gf {
namespace {

// Dresses a pooled effect object as a flying rocket and returns it to the pool afterwards. Take
// fetches the object already placed and turned, lets Of add the picture and trail if they are not
// there yet, and then calls Launch, which sets what changes from flight to flight. Return ends the
// loan.
constexpr size_t kSpriteNameRoom = 64;

}  // namespace

RocketEffect* RocketEffect::Of(GameObject* effect) {
    if (auto* existing = effect->GetComponent<RocketEffect>()) return existing;
    auto* created = effect->AddComponent<RocketEffect>();
    created->CreateParts();
    return created;
}

GameObject* RocketEffect::Take(int itemID, Vector3 position, float angle, float spriteTurn) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return nullptr;
    // The nose lies along local -x, so an angle of -90 sends it up and 90 sends it down.
    GameObject* rocket = pool->GetBoosterParticleEffect(itemID, position, {0.f, 0.f, angle});
    // Launch must follow the placing, since it reads the object's rotation for the trail.
    Of(rocket)->Launch(pool->GetBoosterSprite(itemID), spriteTurn);
    return rocket;
}

void RocketEffect::Return(GameObject* rocket, int itemID) {
    ObjectPool* pool = ObjectPool::Instance();
    if (pool && rocket) pool->ReturnBoosterParticleEffect(rocket, itemID);
}

void RocketEffect::CreateParts() {
    GameObject* picture = GameObject::Create("rocket", gameObject());
    _picture = picture->AddComponent<SpriteRenderer>();
    // Room for any booster's picture name, so that launching the pooled rocket does not allocate.
    _picture->sprite.reserve(kSpriteNameRoom);
    _picture->size = {0.6f, 0.6f};
    _picture->sortingOrder = kSortingOrder;

    // Behind the tail, which is on the local +x side.
    GameObject* trail = GameObject::Create("trail", gameObject());
    trail->transform()->localPosition = {0.22f, 0.f, 0.f};
    _trail = trail->AddComponent<ParticleSystem>();
    _trail->burstCount = 0;
    _trail->rate = 45.f;
    _trail->looping = true;
    _trail->lifetime = 0.3f;
    _trail->startSpeedMin = 0.4f;
    _trail->startSpeedMax = 1.f;
    _trail->spread = 50.f;
    _trail->startSize = 0.22f;
    _trail->endSize = 0.04f;
    _trail->startColor = {1.f, 0.93f, 0.55f, 1.f};
    _trail->endColor = {1.f, 0.45f, 0.1f, 0.f};
    _trail->sprite = "effects/spark";
    _trail->sortingOrder = kSortingOrder - 1;
    // A rate of 45 with a lifetime of 0.3 means 13 or 14 sparks alive, so the cap is not reached.
    _trail->maxParticles = 24;
}

// The trail direction is read once here, so an object turned later needs another Launch.
void RocketEffect::Launch(const std::string& sprite, float spriteTurn) {
    _picture->sprite = sprite;
    _picture->transform()->localEulerAngles = {0.f, 0.f, spriteTurn};
    // Particles fly in world space: away from the nose, whichever way the object is turned.
    _trail->direction = transform()->eulerAngles().z;
    // Drops sparks left from the object's previous flight, which would otherwise show at the old
    // place.
    _trail->Clear();
    _trail->Play();
}

}  // namespace gf
