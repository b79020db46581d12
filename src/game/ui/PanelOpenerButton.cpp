// SPDX-License-Identifier: MIT
#include "game/ui/PanelOpenerButton.h"

#include "engine/core/GameObject.h"

namespace gf {

// Gives the click feel first, then shows the panel if one is set.
void PanelOpenerButton::DoOnClick() {
    UIButton::DoOnClick();
    if (_panelToOpen) _panelToOpen->SetActive(true);
}

}  // namespace gf
