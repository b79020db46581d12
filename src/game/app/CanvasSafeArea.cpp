// SPDX-License-Identifier: MIT
#include "game/app/CanvasSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace gf {

void CanvasSafeArea::AnchorsFor(const RectF& safeArea, Vector2Int screen, Vector2& minAnchor,
                                Vector2& maxAnchor) {
    if (screen.x <= 0 || screen.y <= 0) {
        minAnchor = {0.f, 0.f};
        maxAnchor = {1.f, 1.f};
        return;
    }
    const auto width = static_cast<float>(screen.x);
    const auto height = static_cast<float>(screen.y);
    // The bottom inset is left alone on purpose: only the top and the sides follow the safe area.
    minAnchor = {safeArea.x / width, 0.f};
    maxAnchor = {(safeArea.x + safeArea.w) / width,
                 std::max(kMinimumTopAnchor, (safeArea.y + safeArea.h) / height)};
}

void CanvasSafeArea::Apply() {
    const Vector2Int screen = Screen::size();
    const RectInt area = Screen::safeArea();
    // Screen gives y down from the top; the anchors count y up from the bottom.
    safeArea = {static_cast<float>(area.x), static_cast<float>(screen.y - area.y - area.h),
                static_cast<float>(area.w), static_cast<float>(area.h)};
    AnchorsFor(safeArea, screen, minAnchor, maxAnchor);
    if (!_rectTransform) _rectTransform = gameObject()->GetComponent<RectTransform>();
    if (!_rectTransform) return;
    _rectTransform->anchorMin = minAnchor;
    _rectTransform->anchorMax = maxAnchor;
    _rectTransform->SetOffsets({0.f, 0.f}, {0.f, 0.f});
}

}  // namespace gf
