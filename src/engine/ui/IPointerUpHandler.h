// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ui/PointerEventData.h"

namespace gf {

// A component told when the press it took ends, wherever the pointer is then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

}  // namespace gf
