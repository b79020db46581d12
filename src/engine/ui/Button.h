// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/UiEvent.h"

namespace gf {

// Calls onClick when its node is clicked. While it is not interactable, disabled or inactive, no
// pointer handler of its node hears anything (the game's button feedback sits beside it).
class Button : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    UiEvent onClick;

    // Whether its node's handlers take pointer events now.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace gf
