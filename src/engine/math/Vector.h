// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

namespace gf {

// World point in the plane (float x, y).
struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Does not check s: dividing by zero gives infinities or NaN, not an error.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares floats exactly, with no tolerance, so positions reached by different arithmetic may
    // differ; a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    // Not constexpr because std::sqrt is not; Distance inherits that limit.
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // t is not clamped. From (0, 0) to (10, 20), t = 0.25 gives (2.5, 5) and t = 1.5 overshoots to
    // (15, 30).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

// World point with depth.
struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    // Lets a Vector2 go wherever a Vector3 is expected, with z left at 0. The way back needs an
    // explicit XY(), since it drops the depth.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: implicit like the engine's own vectors

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Depth counts here; to measure in the plane, compare the XY() parts.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component: (2, 3, 4) and (1, 2, 0.5) give (2, 6, 2).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 One() { return {1.f, 1.f, 1.f}; }

    // Hands each member to the visitor by name and by reference, so one list can serve both
    // reading and writing. The strings are the member names in the saved data; changing one stops
    // older data from matching.
    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

// Integer cell position: x counts columns from the left, y rows from the bottom.
struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    // Components are signed 32-bit integers, so a result outside their range is undefined
    // behaviour; nothing here checks for it.
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator*(int32_t s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2Int&) const = default;
    // Orders by x first and then y, following declaration order: (1, 9) comes before (2, 0).
    // Swapping the members would change the order of sorted containers keyed by cell.
    constexpr auto operator<=>(const Vector2Int&) const = default;

    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
    }
};

// Linear RGBA colour, components in 0..1.
struct Color {
    // The defaults make an untouched Color opaque white, not transparent black.
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr bool operator==(const Color&) const = default;
    // Blends alpha along with the colour channels and does not clamp t, so values outside 0..1 can
    // leave the component range. Alpha 1 to 0 at t = 0.25 gives 0.75.
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

}  // namespace gf

// Lets cells be keys of unordered containers; it agrees with operator== because both use exactly x
// and y.
template <>
struct std::hash<gf::Vector2Int> {
    size_t operator()(const gf::Vector2Int& v) const noexcept {
        // Puts x in the high 32 bits and y in the low 32, so different cells give different 64-bit
        // values. Going through uint32_t stops sign extension: with y = -1 a direct widening would
        // set the high bits too and wipe out x. Cell (1, -1) packs to 0x00000001FFFFFFFF.
        return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                     static_cast<uint32_t>(v.y));
    }
};
