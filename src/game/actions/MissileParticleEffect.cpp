// SPDX-License-Identifier: MIT
#include "game/actions/MissileParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/board/ObjectPool.h"

#include <algorithm>

namespace gf {
namespace {

// Builds the visible parts of a pooled missile and hands out the component that points to them. Of
// is the way in: it finds the component or adds it and runs CreateParts at once, so a caller gets
// its part pointers already filled. CreateParts takes the picture name from the pool, or a fixed
// name without one, and hangs the parts under the missile object, which carries them all as it
// moves and turns.
constexpr Vector2 kMissileSize{0.55f, 0.55f};
constexpr Vector2 kCompanySize{0.34f, 0.34f};

SpriteRenderer* AddPicture(GameObject* parent, const char* name, const std::string& sprite, Vector2 size,
                           int order) {
    GameObject* child = GameObject::Create(name, parent);
    auto* renderer = child->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = size;
    renderer->sortingOrder = order;
    return renderer;
}

// The longest picture a missile may carry along, an item's or a booster's.
size_t LongestCompanySprite(const ItemDatabaseSO& database) {
    // Stays 0 when both maps are empty, so the reserve that uses it then asks for nothing.
    size_t longest = 0;
    for (const auto* items : {&database.NormalItems, &database.Boosters}) {
        for (const auto& [id, data] : *items) longest = std::max(longest, data.ItemSprite.size());
    }
    return longest;
}

}  // namespace

MissileParticleEffect& MissileParticleEffect::Of(GameObject* missileObject) {
    auto* effect = missileObject->GetComponent<MissileParticleEffect>();
    if (!effect) {
        // CreateParts belongs only in this branch: run again on a reused missile, it would hang a
        // second set of children under it.
        effect = missileObject->AddComponent<MissileParticleEffect>();
        effect->CreateParts();
    }
    return *effect;
}

void MissileParticleEffect::CreateParts() {
    const ObjectPool* pool = ObjectPool::Instance();
    const std::string sprite =
        pool ? pool->GetBoosterSprite(ItemIds::kMissile) : std::string("boosters/missile");

    missileShadow = AddPicture(gameObject(), "Shadow", sprite, kMissileSize, kSortingOrder - 1);
    missileShadow->color = {0.f, 0.f, 0.1f, 0.3f};
    // The offset is local, so the shadow's side turns with the missile.
    missileShadow->transform()->localPosition = {0.07f, -0.12f, 0.f};
    missileShadow->transform()->localEulerAngles = {0.f, 0.f, kPictureTilt};

    missileSprite = AddPicture(gameObject(), "Picture", sprite, kMissileSize, kSortingOrder);
    // The nose ends at 45 - 6 = 39 degrees, the same line as the hit point's up axis at 90 - 51 =
    // 39.
    missileSprite->transform()->localEulerAngles = {0.f, 0.f, kPictureTilt};

    GameObject* hit = GameObject::Create("HitPoint", gameObject());
    hitPoint = hit->transform();
    // For a bearing of 90 the object is turned to 51; the hit point then stands at 51 - 51 = 0 and
    // its up axis points along 90.
    hitPoint->localEulerAngles = {0.f, 0.f, kHitPointTilt};

    // Rides at the tail; the swing takes it through the missile to the nose side and back.
    missileCompany = AddPicture(gameObject(), "Company", "", kCompanySize, kSortingOrder + 1);
    // The carried picture is set in place each missile: room for any, so the first one does not grow it.
    missileCompany->sprite.reserve(
        LongestCompanySprite(pool && pool->itemDatabase ? *pool->itemDatabase : ItemDatabaseSO::BuiltIn()));
    missileCompany->transform()->localPosition = {-0.14f, -0.11f, 0.f};

    GameObject* trailObject = GameObject::Create("Trail", gameObject());
    // Straight behind the nose: 0.16 down for 0.2 back is a slope of about 39 degrees.
    trailObject->transform()->localPosition = {-0.2f, -0.16f, 0.f};
    trail = trailObject->AddComponent<ParticleSystem>();
    trail->sprite = "effects/missile_smoke";
    trail->burstCount = 0;
    trail->rate = 40.f;
    trail->looping = true;
    trail->lifetime = 0.3f;
    trail->startSpeedMin = 0.1f;
    trail->startSpeedMax = 0.4f;
    trail->startSize = 0.16f;
    trail->endSize = 0.02f;
    trail->startColor = {1.f, 0.95f, 0.85f, 0.9f};
    trail->endColor = {0.7f, 0.7f, 0.75f, 0.f};
    trail->sortingOrder = kSortingOrder - 2;
    // A rate of 40 with a lifetime of 0.3 keeps about 12 puffs alive, well under this cap.
    trail->maxParticles = 32;
}

}  // namespace gf
