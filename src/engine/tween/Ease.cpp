// SPDX-License-Identifier: MIT
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace gf {

// Turns linear progress into eased progress with one closed formula per curve. Values at or beyond
// either end return exactly 0 or 1 before a formula runs, and ApplyProgress depends on that when
// it compares the result with 0 and 1 to write exact start and end values.
float EaseValue(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * pi / 2.f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.f * t * t;
            const float u = -2.f * t + 2.f;
            return 1.f - u * u / 2.f;
        }
        case Ease::OutQuint: {
            const float u = 1.f - t;
            return 1.f - u * u * u * u * u;
        }
        // Overshoots before it settles: at t = 0.5, u is -0.5 and the result is about 1.088.
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.f;
            const float u = t - 1.f;
            return 1.f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace gf
