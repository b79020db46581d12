// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <span>
#include <utility>

namespace gf {

// The game's seedable random source: xoshiro128** seeded through SplitMix32, with integer
// ranges by Lemire's unbiased multiply, so a seed gives the same numbers on every platform
// and standard library. All game randomness goes through Random::Global() (main thread only);
// a system with its own documented stream owns a separate instance.
class Random {
public:
    struct State {
        uint32_t s[4];
        bool operator==(const State&) const = default;
    };

    explicit Random(uint32_t seed = 0) { InitState(seed); }

    static Random& Global();

    void InitState(uint32_t seed);
    State GetState() const { return _state; }
    // A state of all zeros is not a valid xoshiro state; it is replaced by the state of seed 0.
    void SetState(const State& state);

    // The next raw 32-bit output.
    uint32_t NextUInt();
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive] (the bounds may come in either order).
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included, on a grid of 2^24 - 1 steps.
    float Value();
    // A point in the disc of radius 1 (edge included), uniform over its area.
    Vector2 InsideUnitCircle();

    // Fisher-Yates, from the last element down.
    template <class T>
    void Shuffle(std::span<T> items) {
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = Below(static_cast<uint32_t>(i));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }
    template <class Container>
    void Shuffle(Container& items) {
        Shuffle(std::span(items));
    }

private:
    // An integer in [0, bound), bound > 0.
    uint32_t Below(uint32_t bound);

    State _state{};
};

}  // namespace gf
