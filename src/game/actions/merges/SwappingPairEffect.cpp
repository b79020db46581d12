// SPDX-License-Identifier: MIT
#include "game/actions/merges/SwappingPairEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/board/ObjectPool.h"

namespace gf {
namespace {

// Drives two sprites through a chain of tweens in which each completion callback starts the next
// stage: swap, fly out, fly in, explode. InitializeEffect resets the parts and starts a move and a
// scale pulse for each piece; the pulses renew themselves until OnSwapEnded kills them. Both
// pieces run the chain side by side, and the first to finish it hides both and calls OnExploded,
// where a derived effect adds its own ending.
constexpr float kFirstPulse[4] = {0.75f, 1.f, 1.25f, 1.f};
// The first table shifted by half a cycle: while one piece shrinks to 0.75 the other grows to
// 1.25, and both pass through 1 together.
constexpr float kSecondPulse[4] = {1.25f, 1.f, 0.75f, 1.f};

Tween Eased(Tween tween) { return tween.SetEase(Ease::InOutSine).SetUpdate(UpdateMode::Fixed); }

ParticleSystem* CreateParticles(GameObject* parent, const char* name) {
    GameObject* object = GameObject::Create(name, parent);
    return object->AddComponent<ParticleSystem>();
}

}  // namespace

void SwappingPairEffect::InitializeEffect(float duration) {
    PrepareParts();
    _duration = duration;
    _isExploding = false;
    _piecesSwapping = 2;
    Tweens::Kill(_first);
    Tweens::Kill(_second);
    for (auto [piece, start] :
         {std::pair{_first, kFirstInitialPosition}, std::pair{_second, kSecondInitialPosition}}) {
        piece->SetActive(true);
        piece->transform()->localPosition = start;
        piece->transform()->localScale = Vector3::One();
        piece->GetComponent<SpriteRenderer>()->sortingOrder = static_cast<int>(kSortingPerScale);
    }
    if (_powerBall) {
        _powerBall->gameObject()->SetActive(true);
        _powerBall->Play();
    }

    // With one loop a piece stops on the other's start; with an even number yoyo brings it back to
    // its own. The later stages work from wherever it stopped.
    Eased(Tweens::LocalMove(_first->transform(), kSecondInitialPosition, duration))
        .SetLoops(_motion.loopCount, LoopType::Yoyo)
        .OnComplete([this] { OnSwapEnded(0); });
    Eased(Tweens::LocalMove(_second->transform(), kFirstInitialPosition, duration))
        .SetLoops(_motion.loopCount, LoopType::Yoyo)
        .OnComplete([this] { OnSwapEnded(1); });
    Pulse(0, 0);
    Pulse(1, 0);
}

void SwappingPairEffect::CreateParts() {
    _first = CreatePiece("piece 1", _firstBoosterId);
    _second = CreatePiece("piece 2", _secondBoosterId);
    if (_motion.withPowerBall) {
        _powerBall = CreateParticles(gameObject(), "power ball");
        _powerBall->looping = true;
        _powerBall->burstCount = 0;
        _powerBall->rate = 40.f;
        _powerBall->lifetime = 0.4f;
        _powerBall->startSpeedMin = 0.2f;
        _powerBall->startSpeedMax = 0.6f;
        _powerBall->startSize = 0.18f;
        _powerBall->startColor = Color{1.f, 0.95f, 0.6f, 1.f};
        _powerBall->sprite = "effects/spark";
        // Below the smallest order a pulsing piece takes, 0.75 * 15 cut to 11, so the ball is
        // drawn behind both.
        _powerBall->sortingOrder = 10;
    }
    if (_motion.withBurst) {
        _burst = CreateParticles(gameObject(), "burst");
        _burst->burstCount = 40;
        _burst->duration = 0.f;
        _burst->lifetime = 0.7f;
        _burst->startSpeedMin = 1.5f;
        _burst->startSpeedMax = 4.f;
        _burst->startSize = 0.3f;
        _burst->startColor = Color{1.f, 0.9f, 0.5f, 1.f};
        _burst->sprite = "effects/star";
        _burst->sortingOrder = 30;
    }
}

GameObject* SwappingPairEffect::CreatePiece(const char* name, int boosterId) {
    GameObject* piece = GameObject::Create(name, gameObject());
    auto* sprite = piece->AddComponent<SpriteRenderer>();
    if (const ObjectPool* pool = ObjectPool::Instance()) sprite->sprite = pool->GetBoosterSprite(boosterId);
    return piece;
}

void SwappingPairEffect::Pulse(int piece, int index) {
    Transform* transform = Piece(piece)->transform();
    auto* sprite = Piece(piece)->GetComponent<SpriteRenderer>();
    const float* factors = piece == 0 ? kFirstPulse : kSecondPulse;
    Tween& slot = piece == 0 ? _scaleFirst : _scaleSecond;
    // Each step starts from the current scale and takes half a duration. Its tween replaces the
    // finished one in the slot, so killing the slot ends the whole chain.
    slot = Eased(Tweens::Value(
                     Piece(piece), [transform] { return transform->localScale.x; },
                     [transform, sprite](float scale) {
                         transform->localScale = Vector3::One() * scale;
                         sprite->sortingOrder = static_cast<int>(scale * kSortingPerScale);
                     },
                     factors[index], _duration / 2.f))
               .OnComplete([this, piece, index] { Pulse(piece, (index + 1) % 4); });
}

void SwappingPairEffect::OnSwapEnded(int piece) {
    --_piecesSwapping;
    // Whichever piece ends first stops both pulses, so scales and drawing orders stay as they are
    // from here on.
    _scaleFirst.Kill();
    _scaleSecond.Kill();
    Transform* transform = Piece(piece)->transform();
    const Vector3 offset = transform->localPosition;
    // Both targets are taken from the place where the swap ended, not from the end of the outward
    // flight. With factors 1.2 and 0.2, a piece at x = -0.25 flies to -0.3 and then to -0.05.
    _inTargets[piece] = offset * _motion.inFactor;
    Eased(Tweens::LocalMove(transform, offset * _motion.outFactor, _duration * _motion.outTime))
        .OnComplete([this, piece] {
            Eased(Tweens::LocalMove(Piece(piece)->transform(), _inTargets[piece], _duration * _motion.inTime))
                .OnComplete([this] { Explode(); });
        });
}

void SwappingPairEffect::Explode() {
    // Both pieces' last moves call this; the flag lets the first through and drops the second, so
    // OnExploded runs once per play.
    if (_isExploding) return;
    _isExploding = true;
    _first->SetActive(false);
    _second->SetActive(false);
    if (_powerBall) {
        _powerBall->Stop();
        _powerBall->gameObject()->SetActive(false);
    }
    if (_burst) {
        _burst->gameObject()->SetActive(true);
        _burst->Play();
    }
    OnExploded();
}

}  // namespace gf
