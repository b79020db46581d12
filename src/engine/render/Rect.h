// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

// Axis-aligned rectangle in output pixels, y down from the top-left corner.
struct RectF {
    float x = 0.f;
    float y = 0.f;
    float w = 0.f;
    float h = 0.f;

    constexpr bool operator==(const RectF&) const = default;
};

// Integer rectangle in texture or output pixels; a zero size means "the whole thing".
struct RectInt {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace gf
