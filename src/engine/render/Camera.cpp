// SPDX-License-Identifier: MIT
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace gf {

// Converts between world units and output pixels around the camera's position, and keeps the list
// of enabled cameras that main() reads. Both conversions take their scale from PixelsPerUnit,
// which depends on height alone: a wider output shows more world at the same scale.
float Camera::PixelsPerUnit(Vector2Int outputSize) const {
    if (orthographicSize <= 0.f || outputSize.y <= 0) return 0.f;
    return static_cast<float>(outputSize.y) / (2.f * orthographicSize);
}

float Camera::HalfWidth(Vector2Int outputSize) const {
    if (outputSize.y <= 0) return 0.f;
    return orthographicSize * static_cast<float>(outputSize.x) / static_cast<float>(outputSize.y);
}

Vector2 Camera::WorldToScreen(Vector3 world, Vector2Int outputSize) const {
    const Vector3 eye = transform()->position();
    const float ppu = PixelsPerUnit(outputSize);
    // With orthographicSize 5 and a height of 1000, the scale is 100, so a point 1 unit above the
    // eye lands at y = 400.
    return {static_cast<float>(outputSize.x) * 0.5f + (world.x - eye.x) * ppu,
            static_cast<float>(outputSize.y) * 0.5f - (world.y - eye.y) * ppu};
}

Vector3 Camera::ScreenToWorld(Vector2 screen, Vector2Int outputSize) const {
    const Vector3 eye = transform()->position();
    const float ppu = PixelsPerUnit(outputSize);
    // Without a usable scale every pixel maps to the eye, which avoids dividing by zero.
    if (ppu <= 0.f) return {eye.x, eye.y, 0.f};
    return {eye.x + (screen.x - static_cast<float>(outputSize.x) * 0.5f) / ppu,
            eye.y - (screen.y - static_cast<float>(outputSize.y) * 0.5f) / ppu, 0.f};
}

void Camera::OnEnable() { _enabled.push_back(this); }

// Erases by value, since cameras may be disabled in any order.
void Camera::OnDisable() { std::erase(_enabled, this); }

}  // namespace gf
