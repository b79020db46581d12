// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <cstddef>
#include <functional>

namespace gf {

// Folds values into the digests that tell the canvas whether anything it lays out or draws changed.
template <typename T>
void HashMix(size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}
inline void HashMix(size_t& seed, Vector2 v) {
    HashMix(seed, v.x);
    HashMix(seed, v.y);
}
inline void HashMix(size_t& seed, Color c) {
    HashMix(seed, c.r);
    HashMix(seed, c.g);
    HashMix(seed, c.b);
    HashMix(seed, c.a);
}

}  // namespace gf
