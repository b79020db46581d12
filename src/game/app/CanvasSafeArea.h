// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Rect.h"

namespace gf {

class RectTransform;

// Keeps the pop-up root (tag "SafeArea") out of notches: its anchors span the safe area from left to
// right and from the bottom of the screen to the safe top, which never sits below 96 % of the height.
class CanvasSafeArea : public Component {
public:
    static constexpr float kMinimumTopAnchor = 0.96f;

    // Pixels, y up from the bottom-left corner of the screen.
    RectF safeArea;
    Vector2 minAnchor{0.f, 0.f};
    Vector2 maxAnchor{1.f, 1.f};

    // Anchors for a safe area (y up) on a screen of `screen` pixels.
    static void AnchorsFor(const RectF& safeArea, Vector2Int screen, Vector2& minAnchor, Vector2& maxAnchor);
    // Reads the screen's safe area, sets the anchors and puts them on the node's rectangle, which then
    // spans them exactly.
    void Apply();

    RectTransform* _rectTransform = nullptr;

protected:
    void Awake() override { Apply(); }
};

}  // namespace gf
