// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Rect.h"
#include "engine/tween/IAnchoredTarget.h"
#include "engine/ui/AnchorPreset.h"
#include "engine/ui/UiMatrix.h"
#include "engine/ui/UiRect.h"

#include <array>

namespace gf {

class Canvas;

// The rectangle of a UI node, placed inside its parent's rectangle by anchors (0..1 of the parent,
// y up from the bottom-left), a pivot (0..1 of its own rectangle), the pivot's offset from the anchors
// and the size beyond the anchors' span, all in canvas units. The node's Transform stays the tree: its
// children in sibling order, its localScale and z rotation about the pivot, and its localPosition as an
// extra offset (shake and punch tweens). The canvas fills the computed values when it lays out.
class RectTransform : public Component, public IAnchoredTarget {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.f, 100.f};

    // Sets the anchors and puts the pivot at the anchored point (the middle along stretched axes).
    void SetAnchorPreset(AnchorPreset preset);
    // Edges relative to the anchors: offsetMin moves the bottom-left corner, offsetMax the top-right one
    // (Stretch with zero offsets fills the parent).
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
    // Laid-out values (as of the canvas's last layout).
    // Local rectangle around the pivot, canvas units, y up.
    const UiRect& rect() const { return _rect; }
    // Corners in output pixels (y down): bottom-left, top-left, top-right, bottom-right.
    const std::array<Vector2, 4>& screenCorners() const { return _corners; }
    // The box around the corners, output pixels.
    RectF screenRect() const;
    // Local canvas units to output pixels.
    const UiMatrix& localToScreen() const { return _toScreen; }
    bool ContainsScreenPoint(Vector2 screen) const;
    Vector2 ScreenToLocal(Vector2 screen) const { return _toScreen.Inverse().Apply(screen); }
    // The canvas that laid it out last, else the nearest one up the tree, or null.
    Canvas* canvas() const;

    Vector2 GetAnchoredPosition() const override { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) override { anchoredPosition = position; }
    GameObject* anchoredTargetObject() const override { return gameObject(); }

private:
    friend class Canvas;

    // What the layout reads of the node and its Transform.
    struct Placement {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, offset, scale;
        float rotation;
        bool operator==(const Placement&) const = default;
    };
    Placement placement() const;
    // Set since the canvas laid it out (tweens and effects write the fields directly).
    bool movedSinceLayout() const { return placement() != _laidOut; }

    // Places the node in `parentRect` (the parent's local rectangle) under the parent's map.
    void Layout(const UiRect& parentRect, const UiMatrix& parentToScreen, Canvas* canvas);
    // The canvas root: `size` canvas units mapped by `toScreen`.
    void LayoutRoot(Vector2 size, const UiMatrix& toScreen, Canvas* canvas);
    void UpdateCorners();

    UiRect _rect;
    UiMatrix _toScreen;
    std::array<Vector2, 4> _corners{};
    Canvas* _canvas = nullptr;
    Placement _laidOut{};
};

}  // namespace gf
