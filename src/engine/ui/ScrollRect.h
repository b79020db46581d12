// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IDragHandler.h"

namespace gf {

class RectTransform;

// Scrolls `content` up and down inside its own node by dragging (put a RectMask beside it to clip).
// The content hangs from the top (anchored to the node's top edge, pivot on its top): its anchored y
// is how far it scrolled, kept between 0 and how much taller than the node it is.
class ScrollRect : public Component, public IDragHandler {
public:
    RectTransform* content = nullptr;

    // How far the content can scroll, canvas units (as of the last layout).
    float scrollRange() const;
    void SetScroll(float offset);

    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData&) override {}
};

}  // namespace gf
