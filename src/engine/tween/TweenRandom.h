// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

// Small deterministic generator (PCG32, XSH-RR output) for shakes; the same seed gives the same draws.
class TweenRandom {
public:
    TweenRandom() { Seed(0); }
    explicit TweenRandom(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) {
        _state = 0;
        Next();
        _state += seed;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = _state;
        _state = old * 6364136223846793005ull + 1442695040888963407ull;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) * (1.f / 16777216.f); }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint64_t _state = 0;
};

}  // namespace gf
