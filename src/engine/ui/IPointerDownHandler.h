// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ui/PointerEventData.h"

namespace gf {

// A component told when a press starts on its node (or on a child without a down handler of its own).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

}  // namespace gf
