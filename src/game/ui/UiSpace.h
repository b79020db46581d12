// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace gf {

// Moving between UI nodes and the world's units, for effects that travel from one node to another.
class UiSpace {
public:
    // The game camera's half-height in world units on a 16:9 portrait screen.
    static constexpr float kCameraSize = 4.4f;

    // The centre of `node` as the anchored position of a centre-anchored child of `space`.
    static Vector2 CenterIn(const RectTransform& node, const RectTransform& space) {
        const Vector2 screen = node.localToScreen().Apply(node.rect().center());
        return space.ScreenToLocal(screen) - space.rect().center();
    }
    // Canvas units of one world unit in a node `height` canvas units high that fills the screen.
    static float UnitsPerWorldUnit(float height) { return height * 0.5f / kCameraSize; }
};

}  // namespace gf
