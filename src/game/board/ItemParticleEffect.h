// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <string>
#include <string_view>

namespace gf {

class SpriteRenderer;

class ParticleSystem;

// A pooled effect object (a burst, a flying item picture, a booster's glow). Knows its item id and
// the stack it belongs to, so a burst that was played goes back to the pool by itself when its
// particles have stopped.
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
        TntRocketMerge,
        None
    };

    // How the particles of one effect name look: pieces of `sprite` flying out from the centre,
    // shrinking and fading from `startColor` to `endColor` over the burst.
    struct Look {
        std::string_view sprite;
        Color startColor;
        Color endColor;
        int count = 10;
        float speedMin = 1.f;
        float speedMax = 2.f;
        float startSize = 0.2f;
        float endSize = 0.05f;
        // World units per second squared along y (negative falls).
        float gravity = 0.f;
        // Most degrees per second a piece tumbles.
        float spinMax = 360.f;
    };

    // How long a played burst shows before it goes back to the pool.
    static constexpr float kBurstSeconds = 0.5f;
    // How long the pop of a booster's creation effect lasts each time the booster appears.
    static constexpr float kCreationPopSeconds = 0.45f;
    // Drawn over the items and the hint border.
    static constexpr int kSortingOrder = 50;
    // A goal flight's picture is drawn over the screens' top bar, where its counter is.
    static constexpr int kFlightSortingOrder = 20000;

    int ItemID = -1;
    // Which effect of the art set to show.
    std::string effectName;
    Stack stack = Stack::None;

    // The look of an effect name of the item database; unknown names get plain white sparks.
    static Look LookFor(std::string_view effectName);

    // Builds the particles now instead of at the first burst (the pool's warm-up, so play does not).
    void PrepareBurst();
    // Bursts the effect's particles for `seconds`; when the last one has died the effect returns to
    // the pool.
    void Play(float seconds);
    bool isPlaying() const { return _playing; }
    // The particles of this effect, once prepared or played (null before).
    ParticleSystem* particles() const { return _particles; }
    // Shows a picture on the effect while it flies to a goal counter; hidden again when the effect is
    // next taken from the pool.
    void ShowPicture(const std::string& sprite);
    SpriteRenderer* picture() const { return _picture; }

protected:
    void OnEnable() override;

private:
    ParticleSystem* Burst(float seconds);
    void OnParticlesStopped();
    void ReturnToPool();

    ParticleSystem* _particles = nullptr;
    SpriteRenderer* _picture = nullptr;
    bool _playing = false;
    // Counts plays so that each burst scatters its pieces differently.
    uint32_t _plays = 0;
};

}  // namespace gf
