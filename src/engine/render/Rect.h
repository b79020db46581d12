// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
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
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr int64_t area() const { return empty() ? 0 : int64_t{w} * h; }
};

// The overlap of two rectangles; empty when they do not meet.
constexpr RectInt Intersection(const RectInt& a, const RectInt& b) {
    const int32_t x0 = std::max(a.x, b.x);
    const int32_t y0 = std::max(a.y, b.y);
    const int32_t x1 = std::min(a.x + a.w, b.x + b.w);
    const int32_t y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

constexpr bool Intersects(const RectInt& a, const RectInt& b) { return !Intersection(a, b).empty(); }

// The smallest rectangle holding both; an empty one adds nothing.
constexpr RectInt BoundingUnion(const RectInt& a, const RectInt& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int32_t x0 = std::min(a.x, b.x);
    const int32_t y0 = std::min(a.y, b.y);
    const int32_t x1 = std::max(a.x + a.w, b.x + b.w);
    const int32_t y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The whole pixels a box of fractional edges touches (left, top, right, bottom).
inline RectInt PixelsCovering(float left, float top, float right, float bottom) {
    // Far off-screen boxes stay within int range.
    auto edge = [](float v) { return static_cast<int32_t>(std::clamp(v, -1e9f, 1e9f)); };
    const int32_t x0 = edge(std::floor(left));
    const int32_t y0 = edge(std::floor(top));
    const int32_t x1 = edge(std::ceil(right));
    const int32_t y1 = edge(std::ceil(bottom));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace gf
