// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <cmath>
#include <numbers>

namespace gf {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Takes a node's local canvas units to
// output pixels.
struct UiMatrix {
    float a = 1.f;
    float b = 0.f;
    float c = 0.f;
    float d = 1.f;
    float tx = 0.f;
    float ty = 0.f;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr UiMatrix operator*(const UiMatrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A collapsed map (a scale of 0) has no inverse and gives one that sends everything to the origin.
    constexpr UiMatrix Inverse() const {
        const float det = a * d - b * c;
        if (det == 0.f) return {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
        const float ia = d / det;
        const float ib = -b / det;
        const float ic = -c / det;
        const float id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    static constexpr UiMatrix Translate(Vector2 t) { return {1.f, 0.f, 0.f, 1.f, t.x, t.y}; }
    static constexpr UiMatrix Scale(Vector2 s) { return {s.x, 0.f, 0.f, s.y, 0.f, 0.f}; }
    // Anticlockwise with y up.
    static UiMatrix Rotate(float degrees) {
        const float rad = degrees * std::numbers::pi_v<float> / 180.f;
        const float cs = std::cos(rad);
        const float sn = std::sin(rad);
        return {cs, sn, -sn, cs, 0.f, 0.f};
    }
};

}  // namespace gf
