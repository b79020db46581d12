// SPDX-License-Identifier: MIT
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace gf {
namespace {

// Works out where a UI node sits: from anchors, pivot, offset and size it derives a local
// rectangle and a matrix from local canvas units to output pixels. Layout does this for a child
// out of its parent's rectangle and matrix, so a parent has to be laid out before its children;
// LayoutRoot is given the size and matrix directly. Both store the inputs they saw, which
// movedSinceLayout later compares with the current ones, and refresh the cached corners that
// screenRect reads.
struct PresetAnchors {
    Vector2 min;
    Vector2 max;
    Vector2 pivot;
};

PresetAnchors AnchorsOf(AnchorPreset preset) {
    switch (preset) {
        case AnchorPreset::TopLeft:
            return {{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}};
        case AnchorPreset::TopCenter:
            return {{0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}};
        case AnchorPreset::TopRight:
            return {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}};
        case AnchorPreset::MiddleLeft:
            return {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}};
        case AnchorPreset::Center:
            return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
        case AnchorPreset::MiddleRight:
            return {{1.f, 0.5f}, {1.f, 0.5f}, {1.f, 0.5f}};
        case AnchorPreset::BottomLeft:
            return {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}};
        case AnchorPreset::BottomCenter:
            return {{0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}};
        case AnchorPreset::BottomRight:
            return {{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}};
        case AnchorPreset::StretchTop:
            return {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}};
        case AnchorPreset::StretchMiddle:
            return {{0.f, 0.5f}, {1.f, 0.5f}, {0.5f, 0.5f}};
        case AnchorPreset::StretchBottom:
            return {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}};
        case AnchorPreset::StretchLeft:
            return {{0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}};
        case AnchorPreset::StretchCenter:
            return {{0.5f, 0.f}, {0.5f, 1.f}, {0.5f, 0.5f}};
        case AnchorPreset::StretchRight:
            return {{1.f, 0.f}, {1.f, 1.f}, {1.f, 0.5f}};
        case AnchorPreset::Stretch:
            return {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}};
    }
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::SetAnchorPreset(AnchorPreset preset) {
    const PresetAnchors anchors = AnchorsOf(preset);
    anchorMin = anchors.min;
    anchorMax = anchors.max;
    pivot = anchors.pivot;
}

// Solves Layout's formula backwards, using the pivot as it is now, so set the pivot or preset
// first. With pivot 0.5, offsets (10, 20) and (-30, -40) give sizeDelta (-40, -60) and
// anchoredPosition (-10, -10).
void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + Mul(sizeDelta, pivot);
}

// Until a layout has set _canvas this walks up the tree, starting at the node itself, so a Canvas
// on the same object is found first.
Canvas* RectTransform::canvas() const {
    if (_canvas) return _canvas;
    for (const GameObject* node = gameObject(); node; node = node->parent()) {
        if (auto* found = node->GetComponent<Canvas>()) return found;
    }
    return nullptr;
}

RectF RectTransform::screenRect() const {
    float minX = _corners[0].x;
    float maxX = minX;
    float minY = _corners[0].y;
    float maxY = minY;
    for (const Vector2& p : _corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // In local units the rectangle is axis-aligned whatever the turn and scale.
    const UiMatrix inverse = _toScreen.Inverse();
    if (inverse.a == 0.f && inverse.b == 0.f && inverse.c == 0.f && inverse.d == 0.f) return false;
    return _rect.Contains(inverse.Apply(screen));
}

// Holds just the Transform parts Layout uses: x and y of position and scale, z of rotation. If
// Layout starts to read another field, add it here too, or a change to it won't count as a move.
RectTransform::Placement RectTransform::placement() const {
    const Transform* t = transform();
    return {anchorMin,
            anchorMax,
            pivot,
            anchoredPosition,
            sizeDelta,
            t->localPosition.XY(),
            t->localScale.XY(),
            t->localEulerAngles.z};
}

void RectTransform::Layout(const UiRect& parentRect, const UiMatrix& parentToScreen, Canvas* canvas) {
    const Vector2 low = parentRect.min() + Mul(anchorMin, parentRect.size());
    const Vector2 high = parentRect.min() + Mul(anchorMax, parentRect.size());
    // Equal anchors span nothing, so sizeDelta is the whole size. Anchors 0 to 1 in a parent 400
    // wide with sizeDelta.x -40 give a width of 360.
    const Vector2 size = high - low + sizeDelta;
    const Transform* t = transform();
    const Vector2 at = low + Mul(high - low, pivot) + anchoredPosition + t->localPosition.XY();
    // The pivot becomes the local origin, so the rotation and scale below act about it. Width 360
    // with pivot 0.5 runs from -180 to 180.
    _rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Read from right to left: scale, turn, move to the pivot's place in the parent, then the
    // parent's own map. Another order would let the scale or turn shift the pivot.
    _toScreen = parentToScreen * UiMatrix::Translate(at) * UiMatrix::Rotate(t->localEulerAngles.z) *
                UiMatrix::Scale(t->localScale.XY());
    _canvas = canvas;
    _laidOut = placement();
    transform()->Watch();
    UpdateCorners();
}

// Anchors, pivot and sizeDelta have no say here: the rectangle is centred on the origin, so 800 x
// 600 starts at (-400, -300). They are still recorded, so changing them counts as a move.
void RectTransform::LayoutRoot(Vector2 size, const UiMatrix& toScreen, Canvas* canvas) {
    _rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    _toScreen = toScreen;
    _canvas = canvas;
    _laidOut = placement();
    transform()->Watch();
    UpdateCorners();
}

// Needs _rect and _toScreen already updated. The corner order is the one screenCorners promises.
void RectTransform::UpdateCorners() {
    _corners = {_toScreen.Apply({_rect.xMin(), _rect.yMin()}), _toScreen.Apply({_rect.xMin(), _rect.yMax()}),
                _toScreen.Apply({_rect.xMax(), _rect.yMax()}), _toScreen.Apply({_rect.xMax(), _rect.yMin()})};
}

}  // namespace gf
