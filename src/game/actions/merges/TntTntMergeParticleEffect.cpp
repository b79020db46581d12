// SPDX-License-Identifier: MIT
#include "game/actions/merges/TntTntMergeParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/Sfx.h"
#include "game/board/ItemIds.h"
#include "game/board/ObjectPool.h"

namespace gf {
namespace {

// Plays the merge in two timed stages linked by tween callbacks: OnGrown lights the fuse when the
// growth ends, and OnFuseBurnt hides the picture and sets off the bursts when the fuse has
// travelled its path. At 0.3 s each, the bursts start about 0.6 s after PlayExplosionEffect. The
// parts outlive a play, so each play first puts them back in their starting state.
Tween Eased(Tween tween) { return tween.SetEase(Ease::InOutSine).SetUpdate(UpdateMode::Fixed); }

ParticleSystem* CreateBurst(GameObject* parent, const char* name, const char* sprite, Color color,
                            int count) {
    auto* burst = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    burst->burstCount = count;
    burst->duration = 0.f;
    burst->lifetime = 0.6f;
    burst->startSpeedMin = 2.f;
    burst->startSpeedMax = 5.f;
    burst->startSize = 0.35f;
    burst->startColor = color;
    burst->sprite = sprite;
    burst->sortingOrder = 30;
    return burst;
}

}  // namespace

void TntTntMergeParticleEffect::PlayExplosionEffect() {
    PrepareParts();
    // A replay on a pooled object has to end earlier tweens first, or an old callback could light
    // the fuse or fire the bursts in the middle of the new play.
    Tweens::Kill(gameObject());
    Tweens::Kill(_fuseParticle->gameObject());
    _fuseParticle->Stop();
    _fuseParticle->gameObject()->SetActive(false);
    _fuseParticle->transform()->localPosition = _initialFusePosition;
    // An earlier play leaves the picture hidden and the object at four times its size, so both are
    // put back.
    _tntSpriteRenderer->gameObject()->SetActive(true);
    transform()->localScale = Vector3::One();
    // The whole object is scaled, so picture and fuse grow together and the fuse's local path
    // becomes four times as long.
    Eased(Tweens::Scale(transform(), _explosionScale, kGrowTime)).OnComplete([this] { OnGrown(); });
}

void TntTntMergeParticleEffect::CreateParts() {
    GameObject* tnt = GameObject::Create("tnt", gameObject());
    _tntSpriteRenderer = tnt->AddComponent<SpriteRenderer>();
    if (const ObjectPool* pool = ObjectPool::Instance())
        _tntSpriteRenderer->sprite = pool->GetBoosterSprite(ItemIds::kTnt);
    _tntSpriteRenderer->sortingOrder = 20;

    GameObject* fuse = GameObject::Create("fuse", gameObject());
    fuse->transform()->localPosition = _initialFusePosition;
    _fuseParticle = fuse->AddComponent<ParticleSystem>();
    _fuseParticle->looping = true;
    _fuseParticle->burstCount = 0;
    _fuseParticle->rate = 60.f;
    _fuseParticle->lifetime = 0.25f;
    _fuseParticle->startSpeedMin = 0.3f;
    _fuseParticle->startSpeedMax = 0.8f;
    _fuseParticle->startSize = 0.08f;
    _fuseParticle->startColor = Color{1.f, 0.8f, 0.3f, 1.f};
    _fuseParticle->sprite = "effects/spark";
    // One above the picture's 20, so the fuse burns in front of it.
    _fuseParticle->sortingOrder = 21;

    _fuseEndDestination = GameObject::Create("fuse end", gameObject());
    // The fuse moves from (0.06, 0.12) to (0, 0.02) in local units, which at scale 4 is 0.24
    // across and 0.4 down in the parent's units.
    _fuseEndDestination->transform()->localPosition = Vector3{0.f, 0.02f, 0.f};

    _explosionParticles.push_back(
        CreateBurst(gameObject(), "sparks", "effects/spark", Color{1.f, 0.7f, 0.2f, 1.f}, 48));
    _explosionParticles.push_back(
        CreateBurst(gameObject(), "stars", "effects/star", Color{1.f, 0.95f, 0.7f, 1.f}, 16));
}

void TntTntMergeParticleEffect::OnGrown() {
    _fuseParticle->gameObject()->SetActive(true);
    _fuseParticle->Play();
    Sfx::Play(SFXClips::FuseSoundEffect);
    Eased(Tweens::LocalMove(_fuseParticle->transform(), _fuseEndDestination->transform()->localPosition,
                            kFuseTime))
        .OnComplete([this] { OnFuseBurnt(); });
}

void TntTntMergeParticleEffect::OnFuseBurnt() {
    Sfx::Play(SFXClips::TntTntMergeExplosionSound);
    _fuseParticle->Stop();
    _fuseParticle->gameObject()->SetActive(false);
    _tntSpriteRenderer->gameObject()->SetActive(false);
    for (ParticleSystem* burst : _explosionParticles) burst->Play();
    _fuseParticle->transform()->localPosition = _initialFusePosition;
}

}  // namespace gf
