// SPDX-License-Identifier: MIT
#include "game/ui/CanvasChangerButton.h"

#include "engine/core/GameObject.h"

namespace gf {

// Runs the base button's click response first, then hides one object before showing the other,
// skipping either when null.
void CanvasChangerButton::DoOnClick() {
    UIButton::DoOnClick();
    if (_objectToClose) _objectToClose->SetActive(false);
    if (_objectToOpen) _objectToOpen->SetActive(true);
}

}  // namespace gf
