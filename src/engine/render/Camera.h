// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <vector>

namespace gf {

// Orthographic 2D camera looking down -z from its object's position: `orthographicSize` world units
// from the centre of the view to its top edge. World y points up, output pixels y down.
class Camera : public Component {
public:
    float orthographicSize = 5.f;

    // The camera sprites are drawn with: the most recently enabled one that is still enabled.
    static Camera* main() { return _enabled.empty() ? nullptr : _enabled.back(); }

    // Output pixels per world unit for an output of `outputSize` pixels.
    float PixelsPerUnit(Vector2Int outputSize) const;
    Vector2 WorldToScreen(Vector3 world, Vector2Int outputSize) const;
    Vector3 ScreenToWorld(Vector2 screen, Vector2Int outputSize) const;
    // Half the view's width in world units.
    float HalfWidth(Vector2Int outputSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera*> _enabled;
};

}  // namespace gf
