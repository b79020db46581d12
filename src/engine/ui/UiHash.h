// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <cstddef>
#include <functional>

namespace gf {

// Folds values into a digest (a text's mesh key, the canvas's state for the idle frame gate).
template <typename T>
void HashMix(size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}
inline void HashMix(size_t& seed, Vector2 v) {
    HashMix(seed, v.x);
    HashMix(seed, v.y);
}

}  // namespace gf
