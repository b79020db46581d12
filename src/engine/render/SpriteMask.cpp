// SPDX-License-Identifier: MIT
#include "engine/render/SpriteMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace gf {

// Computes a mask's rectangle in world and screen space and picks the mask that applies to an
// object. ScreenRect projects the corners of WorldRect through the camera. The lookups walk the
// shared `_enabled` list, which follows the order of enabling because OnEnable appends and
// OnDisable erases.
RectF SpriteMask::WorldRect() const {
    const Vector3 centre = transform()->position();
    const Vector3 scale = transform()->lossyScale();
    // A mirrored object has a negative scale; the size drops the sign, while the offset keeps it
    // and flips sides.
    const float w = std::abs(size.x * scale.x);
    const float h = std::abs(size.y * scale.y);
    const float x = centre.x + offset.x * scale.x;
    const float y = centre.y + offset.y * scale.y;
    return {x - w * 0.5f, y - h * 0.5f, w, h};
}

RectInt SpriteMask::ScreenRect(const Camera& camera, Vector2Int outputSize) const {
    const RectF world = WorldRect();
    // World y points up and screen y down, so the top-left pixel comes from y + h.
    const Vector2 topLeft = camera.WorldToScreen({world.x, world.y + world.h, 0.f}, outputSize);
    const Vector2 bottomRight = camera.WorldToScreen({world.x + world.w, world.y, 0.f}, outputSize);
    // Edges at 10.2 and 20.1 become 10 and 21, a width of 11, so partly covered pixels stay
    // inside.
    const int left = static_cast<int>(std::floor(topLeft.x));
    const int top = static_cast<int>(std::floor(topLeft.y));
    const int right = static_cast<int>(std::ceil(bottomRight.x));
    const int bottom = static_cast<int>(std::ceil(bottomRight.y));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

SpriteMask* SpriteMask::ForAncestor(const GameObject* object) {
    if (!object) return nullptr;
    SpriteMask* nearest = nullptr;
    int nearestDepth = 0;
    for (SpriteMask* mask : _enabled) {
        int depth = 0;
        for (const Transform* t = object->transform(); t; t = t->parent(), ++depth) {
            if (t == mask->transform()) {
                // Depth counts the steps up from the object, itself being 0, so the smallest depth
                // is the closest mask.
                if (!nearest || depth < nearestDepth) {
                    nearest = mask;
                    nearestDepth = depth;
                }
                break;
            }
        }
    }
    return nearest;
}

SpriteMask* SpriteMask::For(const GameObject* object) {
    if (_enabled.empty()) return nullptr;
    if (SpriteMask* nearest = ForAncestor(object)) return nearest;
    return _enabled.back();
}

void SpriteMask::OnDisable() { std::erase(_enabled, this); }

}  // namespace gf
