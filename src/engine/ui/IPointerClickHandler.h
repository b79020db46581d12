// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ui/PointerEventData.h"

namespace gf {

// A component told when a press that started on its node is released over it too.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

}  // namespace gf
