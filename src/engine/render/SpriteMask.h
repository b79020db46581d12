// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Rect.h"

#include <vector>

namespace gf {

class Camera;

// A world rectangle (centred on its object moved by `offset`, `size` times the lossy scale, not
// rotated) that sprites set to show only inside a mask are clipped to.
class SpriteMask : public Component {
public:
    Vector2 size{1.f, 1.f};
    // Centre of the rectangle from the object's position, in the object's (scaled) units.
    Vector2 offset{0.f, 0.f};

    // World rectangle: x, y of the bottom-left corner, then width and height.
    RectF WorldRect() const;
    // The rectangle in output pixels for `camera`, rounded outwards.
    RectInt ScreenRect(const Camera& camera, Vector2Int outputSize) const;

    // The mask of the nearest object up the hierarchy of `object`, else the most recently enabled.
    static SpriteMask* For(const GameObject* object);
    // The enabled mask of the nearest object up the hierarchy of `object` (itself included), or null.
    static SpriteMask* ForAncestor(const GameObject* object);

protected:
    void OnEnable() override { _enabled.push_back(this); }
    void OnDisable() override;

private:
    static inline std::vector<SpriteMask*> _enabled;
};

}  // namespace gf
