// SPDX-License-Identifier: MIT
#include "engine/random/Random.h"

#include <algorithm>

namespace gf {
namespace {
// Produces a repeatable number stream from four words of state. Seeding fills the words through
// SplitMix32, NextUInt advances them, and the integer, float and disc draws are all built on
// NextUInt. The order and number of draws therefore decide what every later call returns.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Advances x in place, so successive calls give successive words of the seed sequence.
uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
}  // namespace

Random& Random::Global() {
    static Random global;
    return global;
}

void Random::InitState(uint32_t seed) {
    uint32_t x = seed;
    for (uint32_t& word : _state.s) word = SplitMix32(x);
    // SplitMix32 is a bijection over consecutive inputs, so four zero words cannot occur.
}

void Random::SetState(const State& state) {
    if (state == State{}) {
        InitState(0);
        return;
    }
    _state = state;
}

uint32_t Random::NextUInt() {
    uint32_t* s = _state.s;
    const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    // Saved before s[1] changes below; the order of these updates is part of the generator, and
    // changing it changes every seeded sequence.
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

uint32_t Random::Below(uint32_t bound) {
    uint64_t m = static_cast<uint64_t>(NextUInt()) * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound, 4 for a bound of 6. Redrawing when low is below it leaves each
        // result equally many inputs. It is always less than bound, so the outer test avoids the
        // division for most draws.
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the span can exceed int: INT_MIN to INT_MAX gives 4294967295, which
    // still fits uint32_t.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

// Keeps the top 24 bits, as many as a float holds exactly.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float minInclusive, float maxInclusive) {
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    // Double keeps hi - lo finite for any pair of floats; the clamp absorbs the rounding.
    const double value = static_cast<double>(minInclusive) +
                         (static_cast<double>(maxInclusive) - minInclusive) * static_cast<double>(Value());
    return static_cast<float>(std::clamp(value, static_cast<double>(lo), static_cast<double>(hi)));
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        const float x = Range(-1.f, 1.f);
        const float y = Range(-1.f, 1.f);
        // Points in the square's corners are redrawn, so a call uses two or more outputs, not a
        // fixed number.
        if (x * x + y * y <= 1.f) return {x, y};
    }
}

}  // namespace gf
