// SPDX-License-Identifier: MIT
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gf {

// Emits, moves and draws short-lived sprites. Play seeds the generator and fires the burst,
// Simulate then ages the particles and emits more by rate, and once emission has ended and the
// last particle is gone it stops playing and calls onStopped. Draw and ScreenBounds both take size
// and colour from LookOf and skip the same particles, so the bounds follow what is painted.
void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

// Restarts emission without removing particles still alive from an earlier run; they count towards
// maxParticles, so call Clear first for a fresh start.
void ParticleSystem::Play() {
    _random.InitState(seed);
    Reserve();
    _playing = true;
    _emitting = true;
    _emitTime = 0.f;
    _emitDebt = 0.f;
    Emit(burstCount);
    // With no rate the burst is all there is, so the system ends when it dies out. A looping one
    // stays in the emitting state until Stop().
    if (rate <= 0.f && !looping) _emitting = false;
}

void ParticleSystem::Stop() { _emitting = false; }

void ParticleSystem::Clear() { _particles.clear(); }

// Particles beyond maxParticles are dropped, not postponed.
void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform()->position();
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120 degrees.
        const float angle =
            (direction + _random.Range(-0.5f, 0.5f) * spread) * std::numbers::pi_v<float> / 180.f;
        // A maximum below the minimum is raised to it, which gives one fixed speed.
        const float speed = _random.Range(startSpeedMin, std::max(startSpeedMin, startSpeedMax));
        Particle& p = _particles.emplace_back(
            Particle{{origin.x, origin.y}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0.f});
        if (spinMax > 0.f) {
            p.rotation = _random.Range(0.f, 360.f);
            p.spin = _random.Range(-spinMax, spinMax);
        }
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float deltaSeconds) {
    if (!_playing || deltaSeconds <= 0.f) return;
    for (Particle& p : _particles) {
        // Velocity changes before position, so gravity already affects the movement of this same
        // step.
        p.velocity += gravity * deltaSeconds;
        p.position += p.velocity * deltaSeconds;
        p.age += deltaSeconds;
        p.rotation += p.spin * deltaSeconds;
    }
    // The dead leave before new particles are emitted, which frees room under the cap; newcomers
    // start at age 0 and first move in the next step.
    std::erase_if(_particles, [this](const Particle& p) { return p.age >= lifetime; });

    if (_emitting) {
        _emitTime += deltaSeconds;
        // The step that reaches the duration emits nothing more.
        if (!looping && _emitTime >= duration) {
            _emitting = false;
        } else if (rate > 0.f) {
            // Fractions carry over between steps: a rate of 30 at 1/60 s adds 0.5 each time, so
            // one particle appears every second step.
            _emitDebt += rate * deltaSeconds;
            const int count = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(count);
            Emit(count);
        }
    }
    if (!_emitting && _particles.empty()) {
        // Cleared before the callback, so a Play() made inside it is not undone afterwards.
        _playing = false;
        // The callback may play the system again or return it to a pool.
        if (onStopped) onStopped();
    }
}

void ParticleSystem::Draw(Renderer& renderer) {
    if (_particles.empty() || sprite.empty()) return;
    const Camera* camera = Camera::main();
    SpriteCache* cache = SpriteCache::Current();
    if (!camera || !cache || &cache->renderer() != &renderer) return;
    const Vector2Int output = renderer.outputSize();
    const float ppu = camera->PixelsPerUnit(output);
    const float scale = std::abs(transform()->lossyScale().x);
    // One raster, requested at the larger of the two end sizes, serves all particles and is scaled
    // to each one's current size.
    const auto texture = cache->Get(sprite, std::max(startSize, endSize) * scale * ppu);
    if (!texture) return;
    for (const Particle& p : _particles) {
        const auto [px, c] = LookOf(p, scale * ppu);
        // Specks under half a pixel and fully transparent particles are not worth a draw call.
        if (px < 0.5f || c.a <= 0.f) continue;
        const Vector2 centre = camera->WorldToScreen({p.position.x, p.position.y, 0.f}, output);
        renderer.DrawTextureRotated(*texture, {}, {centre.x - px * 0.5f, centre.y - px * 0.5f, px, px},
                                    -p.rotation, false, c);
    }
}

// Size and colour run linearly over the life: from 0.2 to 0 at 100 pixels per unit, a particle at
// half its life is 10 pixels across. A lifetime of 0 gives the end look and avoids the division.
ParticleSystem::Look ParticleSystem::LookOf(const Particle& particle, float pixelsPerWorldUnit) const {
    const float t = lifetime > 0.f ? std::clamp(particle.age / lifetime, 0.f, 1.f) : 1.f;
    return {(startSize + (endSize - startSize) * t) * pixelsPerWorldUnit,
            Color::Lerp(startColor, endColor, t)};
}

std::optional<RectInt> ParticleSystem::ScreenBounds(Vector2Int output) const {
    const Camera* camera = Camera::main();
    if (_particles.empty() || sprite.empty() || !camera) return RectInt{};
    const float pixelsPerWorldUnit = std::abs(transform()->lossyScale().x) * camera->PixelsPerUnit(output);
    RectInt bounds;
    for (const Particle& p : _particles) {
        const auto [px, c] = LookOf(p, pixelsPerWorldUnit);
        // Must match the test in Draw, or a painted particle could lie outside the bounds.
        if (px < 0.5f || c.a <= 0.f) continue;
        const Vector2 centre = camera->WorldToScreen({p.position.x, p.position.y, 0.f}, output);
        // Half the diagonal covers any turn; the software renderer's turned copies may spill a pixel.
        const float reach = px * std::numbers::sqrt2_v<float> * 0.5f + 2.f;
        bounds = BoundingUnion(
            bounds, PixelsCovering(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach));
    }
    return bounds;
}

// Positions and ages are left out because they change only while playing, when isAnimating()
// already asks for a redraw.
size_t ParticleSystem::stateHash() const {
    size_t seed = std::hash<std::string>{}(sprite);
    HashCombine(seed, _particles.size());
    HashCombine(seed, sortingOrder);
    return seed;
}

}  // namespace gf
