// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace gf {

// A pooled effect object (a burst, a flying item picture, a booster's glow). Knows its item id and
// the stack it belongs to, so a burst that was played goes back to the pool by itself when it ends.
class ItemParticleEffect : public Component {
public:
    // None: a one-off effect, destroyed when it ends.
    enum class Stack {
        NormalItem,
        Booster,
        BoosterCreation,
        MissileHit,
        MissileExplosion,
        MainEventUI,
        None
    };

    // How long a played burst shows before it goes back to the pool.
    static constexpr float kBurstSeconds = 0.5f;

    int ItemID = -1;
    // Which effect of the art set to show.
    std::string effectName;
    Stack stack = Stack::None;

    // Shows the effect for `seconds`, then returns it to the pool.
    void Play(float seconds);
    bool isPlaying() const { return _timeLeft > 0.f; }

protected:
    void OnEnable() override { _timeLeft = 0.f; }
    void FixedUpdate() override;

private:
    void ReturnToPool();

    float _timeLeft = 0.f;
};

}  // namespace gf
