// SPDX-License-Identifier: MIT
#include "game/board/ItemParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/ObjectPool.h"

#include <algorithm>
#include <array>
#include <utility>

namespace gf {
namespace {

// Turns an effect name into a burst of particles and hands the object back to the pool when the
// burst ends. A fixed table maps names to looks; PrepareBurst adds the particle system and Burst
// copies the look into it on each play. Play sets a mark, and the stop callback returns the effect
// to its stack only while that mark is set. Enabling the object clears what its last use left, so
// its id, name and stack have to be set before it is activated.
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kFaded{1.f, 1.f, 1.f, 0.f};
constexpr Color kGold{1.f, 0.86f, 0.35f, 1.f};
constexpr Color kGoldFaded{1.f, 0.7f, 0.2f, 0.f};

using Entry = std::pair<std::string_view, ItemParticleEffect::Look>;

// Effect names of the item database and how they look. Shards and chips fall, blades and feathers
// drift, sparks and stars pop without weight.
const std::array<Entry, 19>& Looks() {
    using L = ItemParticleEffect::Look;
    // Each row gives the name, then sprite, start and end colour, count, lowest and highest speed,
    // start and end size, and gravity. spinMax is left out and keeps its default of 360. So
    // "effects/stone_chips" throws 10 chips at speeds of 1.4 to 2.8, shrinking from 0.2 to 0.1
    // under a gravity of -8. The size of 19 is part of the type and has to grow with a new row.
    static const std::array<Entry, 19> looks{{
        {"effects/burst_red", L{"effects/burst_red", kWhite, kFaded, 10, 1.6f, 3.2f, 0.22f, 0.06f, -5.f}},
        {"effects/burst_green", L{"effects/burst_green", kWhite, kFaded, 10, 1.6f, 3.2f, 0.22f, 0.06f, -5.f}},
        {"effects/burst_blue", L{"effects/burst_blue", kWhite, kFaded, 10, 1.6f, 3.2f, 0.22f, 0.06f, -5.f}},
        {"effects/burst_yellow",
         L{"effects/burst_yellow", kWhite, kFaded, 10, 1.6f, 3.2f, 0.22f, 0.06f, -5.f}},
        {"effects/burst_purple",
         L{"effects/burst_purple", kWhite, kFaded, 10, 1.6f, 3.2f, 0.22f, 0.06f, -5.f}},
        {"effects/crate_splinters", L{"effects/splinter", kWhite, kFaded, 9, 1.5f, 3.f, 0.24f, 0.12f, -7.f}},
        {"effects/stone_chips", L{"effects/chip", kWhite, kFaded, 10, 1.4f, 2.8f, 0.2f, 0.1f, -8.f}},
        {"effects/grass_blades", L{"effects/blade", kWhite, kFaded, 8, 0.8f, 2.f, 0.22f, 0.14f, -2.f}},
        {"effects/egg_shell", L{"effects/shell", kWhite, kFaded, 8, 1.4f, 2.6f, 0.22f, 0.12f, -7.f}},
        {"effects/feathers", L{"effects/feather", kWhite, kFaded, 7, 0.7f, 1.6f, 0.26f, 0.2f, -1.f}},
        {"effects/crystal_shards",
         L{"effects/burst_purple", kWhite, kFaded, 10, 1.6f, 3.f, 0.2f, 0.06f, -5.f}},
        {"effects/coin_sparkle", L{"effects/spark", kGold, kGoldFaded, 8, 1.f, 2.2f, 0.26f, 0.04f, 0.f}},
        {"effects/booster_creation", L{"effects/star", kWhite, kGoldFaded, 8, 1.6f, 2.6f, 0.26f, 0.f, 0.f}},
        {"effects/stars", L{"effects/star", kWhite, kGoldFaded, 8, 1.2f, 2.4f, 0.24f, 0.f, 0.f}},
        {"effects/tnt_blast", L{"effects/spark", kGold, kGoldFaded, 14, 2.f, 4.f, 0.3f, 0.05f, 0.f}},
        {"effects/missile_hit", L{"effects/spark", kWhite, kGoldFaded, 8, 1.2f, 2.4f, 0.24f, 0.04f, 0.f}},
        {"effects/missile_explosion",
         L{"effects/spark", kGold, kGoldFaded, 12, 1.8f, 3.5f, 0.28f, 0.05f, 0.f}},
        {"effects/light_ball_burst", L{"effects/spark", kWhite, kFaded, 12, 1.6f, 3.2f, 0.26f, 0.04f, 0.f}},
        {"effects/tnt_pair_blast", L{"effects/spark", kGold, kGoldFaded, 18, 2.4f, 5.f, 0.34f, 0.06f, 0.f}},
    }};
    return looks;
}

}  // namespace

ItemParticleEffect::Look ItemParticleEffect::LookFor(std::string_view effectName) {
    const auto& looks = Looks();
    const auto found = std::find_if(looks.begin(), looks.end(),
                                    [&](const Entry& entry) { return entry.first == effectName; });
    if (found != looks.end()) return found->second;
    return Look{"effects/spark", kWhite, kFaded, 8, 1.2f, 2.4f, 0.22f, 0.04f, 0.f};
}

void ItemParticleEffect::OnEnable() {
    // A reused effect starts clean: pieces of its last show do not fly on, its picture is gone.
    _playing = false;
    // The playing mark is already off here, so a stop reported while clearing would not send the
    // effect back to the pool.
    if (_particles) _particles->Clear();
    if (_picture) _picture->gameObject()->SetActive(false);
    // A booster's creation effect is never played by its user: it pops each time the booster appears,
    // and goes back to the pool when the pop ends.
    if (stack == Stack::BoosterCreation) Play(kCreationPopSeconds);
}

// The picture sits on a child object that is made on the first call and kept for later ones. Call
// this after the effect has been activated, because OnEnable hides the picture again.
void ItemParticleEffect::ShowPicture(const std::string& sprite) {
    if (!_picture) {
        GameObject* node = GameObject::Create("picture", gameObject());
        _picture = node->AddComponent<SpriteRenderer>();
        _picture->sortingOrder = kFlightSortingOrder;
    }
    if (_picture->sprite != sprite) _picture->sprite.assign(sprite);
    _picture->gameObject()->SetActive(true);
}

// The mark is what lets the stop callback return the effect; a burst started without it would
// leave the effect lent out.
void ItemParticleEffect::Play(float seconds) {
    _playing = true;
    Burst(seconds);
}

// Works once per component: later calls leave at the first line, so the callback is set a single
// time and the effect name at the first call decides how much is reserved.
void ItemParticleEffect::PrepareBurst() {
    if (_particles) return;
    _particles = gameObject()->AddComponent<ParticleSystem>();
    _particles->onStopped = [this] { OnParticlesStopped(); };
    const Look look = LookFor(effectName);
    _particles->sprite.assign(look.sprite);
    _particles->maxParticles = std::max(look.count, 1);
    _particles->Reserve();
}

ParticleSystem* ItemParticleEffect::Burst(float seconds) {
    PrepareBurst();
    const Look look = LookFor(effectName);
    ParticleSystem& p = *_particles;
    // Assigned in place: a reused burst keeps its string's storage and does not allocate.
    if (p.sprite != look.sprite) p.sprite.assign(look.sprite);
    // At least one piece, even for a look with a count of 0, because the return to the pool
    // depends on particles stopping.
    p.burstCount = std::max(look.count, 1);
    p.maxParticles = p.burstCount;
    // No steady emission and no looping: the one burst is all that is shown, so it comes to an
    // end.
    p.rate = 0.f;
    p.looping = false;
    // Every piece is born at once and lives the whole burst, so the particles stop exactly when the
    // burst is over.
    p.lifetime = std::max(seconds, 0.001f);
    p.startSpeedMin = look.speedMin;
    p.startSpeedMax = look.speedMax;
    p.direction = 90.f;
    p.spread = 360.f;
    p.gravity = {0.f, look.gravity};
    p.startSize = look.startSize;
    p.endSize = look.endSize;
    p.spinMax = look.spinMax;
    p.startColor = look.startColor;
    p.endColor = look.endColor;
    p.sortingOrder = kSortingOrder;
    // The item id picks a base and the play count moves on from it: item 4 gets 5 * 7919 + 1 =
    // 39596 on its first play and 39597 on its second. An id of -1 gives a base of 0, so such
    // effects are seeded by their play count alone.
    p.seed = static_cast<uint32_t>(ItemID + 1) * 7919u + ++_plays;
    p.Clear();
    p.Play();
    return &p;
}

// Ignores a stop when no play is under way, for example after OnEnable has reset the mark.
// Clearing the mark before the return means one play gives one return.
void ItemParticleEffect::OnParticlesStopped() {
    if (!_playing) return;
    _playing = false;
    ReturnToPool();
}

// `stack` alone picks the return method, so it has to name the stack the object is lent from.
// Without a pool the object is left as it is.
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
        case Stack::TntRocketMerge:
            pool->ReturnTntRocketMergeParticleEffect(gameObject());
            break;
        case Stack::None:
            // A one-off effect has no stack to wait in, so it is destroyed instead of kept.
            GameObject::Destroy(gameObject());
            break;
    }
}

}  // namespace gf
