// SPDX-License-Identifier: MIT
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace gf {

float ScrollRect::scrollRange() const {
    const RectTransform* viewport = gameObject()->GetComponent<RectTransform>();
    if (!content || !viewport) return 0.f;
    return std::max(0.f, content->rect().height - viewport->rect().height);
}

void ScrollRect::SetScroll(float offset) {
    if (content) content->anchoredPosition.y = std::clamp(offset, 0.f, scrollRange());
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!content) return;
    const Canvas* canvas = content->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // A finger moving up the screen (y down in pixels) lifts the content.
    SetScroll(content->anchoredPosition.y - data.delta.y / scale);
}

}  // namespace gf
