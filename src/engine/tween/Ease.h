// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

// Shape of a tween's progress over one loop; formulas in docs/tweens.md.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    OutQuint,
    OutBack,
};

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 maps to 1 for every ease.
float EaseValue(Ease ease, float t);

}  // namespace gf
