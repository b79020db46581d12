// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

// The level generator's own random stream: 32-bit xorshift with shifts 13, 17, 5, so a seed
// gives the same colour layout on every platform.
class XorShift32 {
public:
    // A zero state would stay zero for ever; it is replaced by a fixed non-zero seed.
    static constexpr uint32_t kZeroSeedReplacement = 0x9E3779B9u;

    explicit XorShift32(uint32_t seed) : _state(seed ? seed : kZeroSeedReplacement) { Advance(); }

    uint32_t state() const { return _state; }

    // An integer in [0, n): the current state scaled to n, then the state advances.
    uint32_t NextBelow(uint32_t n) {
        const uint32_t s = _state;
        Advance();
        return static_cast<uint32_t>((static_cast<uint64_t>(s) * n) >> 32);
    }

private:
    void Advance() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
    }

    uint32_t _state;
};

}  // namespace gf
