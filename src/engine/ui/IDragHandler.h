// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ui/PointerEventData.h"

namespace gf {

// A component that follows a press dragged past the event system's threshold (scrolling); the drag
// takes the click away from the press.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace gf
