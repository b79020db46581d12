// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace gf {

class GameObject;
class ParticleSystem;
class SpriteRenderer;

// Two booster pictures that swap places while pulsing, fly apart, meet in the middle and vanish: the shared
// animation of the two-piece merge effects. Its parts are created on first use and kept while pooled.
class SwappingPairEffect : public Component {
public:
    // The shape of one animation.
    struct Motion {
        int loopCount;
        // Where a piece flies after swapping (times its offset) and for how many durations.
        float outFactor;
        float outTime;
        // Where it then goes (times its offset after swapping) and for how many durations.
        float inFactor;
        float inTime;
        bool withPowerBall;
        bool withBurst;
    };

    static constexpr Vector3 kFirstInitialPosition{0.25f, 0.f, 0.f};
    static constexpr Vector3 kSecondInitialPosition{-0.25f, 0.f, 0.f};
    // Sorting order per unit of scale, so the larger piece is drawn in front.
    static constexpr float kSortingPerScale = 15.f;

    // Builds the pieces now (a pooled effect's warm-up); the animation builds them otherwise.
    void PrepareParts() {
        if (!_first) CreateParts();
    }
    // Starts the animation; each swap takes `duration` seconds.
    void InitializeEffect(float duration);

    bool isSwapping() const { return _piecesSwapping > 0; }
    bool isExploding() const { return _isExploding; }
    float duration() const { return _duration; }
    GameObject* first() const { return _first; }
    GameObject* second() const { return _second; }
    ParticleSystem* powerBall() const { return _powerBall; }
    ParticleSystem* burst() const { return _burst; }

protected:
    // The pieces show the pictures of the two booster ids.
    SwappingPairEffect(Motion motion, int firstBoosterId, int secondBoosterId)
        : _motion(motion), _firstBoosterId(firstBoosterId), _secondBoosterId(secondBoosterId) {}
    // After the pieces have vanished.
    virtual void OnExploded() {}

private:
    void CreateParts();
    GameObject* CreatePiece(const char* name, int boosterId);
    // One step of a piece's (0: the first, 1: the second) endless scale pulse; `index` picks the factor.
    // The tweens' callbacks capture no more than the piece and the step, so they fit std::function's own
    // buffer and a merge does not reach the heap.
    void Pulse(int piece, int index);
    void OnSwapEnded(int piece);
    GameObject* Piece(int piece) const { return piece == 0 ? _first : _second; }
    void Explode();

    Motion _motion;
    int _firstBoosterId;
    int _secondBoosterId;
    GameObject* _first = nullptr;
    GameObject* _second = nullptr;
    ParticleSystem* _powerBall = nullptr;
    ParticleSystem* _burst = nullptr;
    Tween _scaleFirst;
    Tween _scaleSecond;
    Vector3 _inTargets[2];
    float _duration = 0.4f;
    int _piecesSwapping = 0;
    bool _isExploding = false;
};

}  // namespace gf
