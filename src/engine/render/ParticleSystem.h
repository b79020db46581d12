// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/random/Random.h"
#include "engine/render/Drawable.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gf {

// A small CPU emitter of sprite particles in world space, simulated every frame with the frame's
// delta time and drawn like sprites. Purely visual; the same seed gives the same particles.
class ParticleSystem : public Component, public Drawable {
public:
    // Particles emitted at once when it plays.
    int burstCount = 10;
    // Particles per second while emitting (0: burst only).
    float rate = 0.f;
    // Seconds of emission by rate; with `looping`, emission goes on until Stop().
    float duration = 1.f;
    bool looping = false;
    bool playOnEnable = false;
    // Seconds a particle lives.
    float lifetime = 0.6f;
    float startSpeedMin = 1.f;
    float startSpeedMax = 2.f;
    // Direction of emission in degrees (0: +x, 90: +y) and the full spread around it.
    float direction = 90.f;
    float spread = 360.f;
    // World units per second squared, added to the velocity (negative y falls).
    Vector2 gravity{0.f, 0.f};
    // World size of a particle at birth and at death.
    float startSize = 0.2f;
    float endSize = 0.f;
    // Degrees per second a particle turns, drawn in [-spinMax, spinMax]; above 0 each particle also
    // starts at a random angle (0: particles stay upright).
    float spinMax = 0.f;
    Color startColor;
    Color endColor{1.f, 1.f, 1.f, 0.f};
    std::string sprite;
    int sortingOrder = 0;
    // Cap of living particles; storage for them is reserved up front.
    int maxParticles = 128;
    uint32_t seed = 1;
    // Called once when the last particle has died after Stop() or after emission ended.
    std::function<void()> onStopped;

    // One living particle, in world units.
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.f;
        float rotation = 0.f;
        float spin = 0.f;
    };
    const std::vector<Particle>& particles() const { return _particles; }

    void Play();
    // Reserves room for maxParticles now (Play does too): pooled effects warm up with it.
    void Reserve() { _particles.reserve(static_cast<size_t>(std::max(maxParticles, 0))); }
    // Stops emitting; living particles finish their lives.
    void Stop();
    // Removes every living particle (no callback).
    void Clear();
    // Playing from Play() until it has stopped and its last particle died.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Advances the simulation; Update calls it with the frame's delta.
    void Simulate(float deltaSeconds);

    void Draw(Renderer& renderer) override;
    int drawOrder() const override { return sortingOrder; }
    // Covers the frame after the last particle died, which must be drawn without it.
    size_t stateHash() const override;
    bool isAnimating() const override { return _playing; }
    // The box of the living particles, each as if turned by 45 degrees.
    std::optional<RectInt> ScreenBounds(Vector2Int output) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    // How a particle looks at its age: output pixels across and colour.
    struct Look {
        float pixels;
        Color color;
    };
    Look LookOf(const Particle& particle, float pixelsPerWorldUnit) const;
    void Emit(int count);

    std::vector<Particle> _particles;
    Random _random;
    float _emitTime = 0.f;
    float _emitDebt = 0.f;
    bool _playing = false;
    bool _emitting = false;
};

}  // namespace gf
