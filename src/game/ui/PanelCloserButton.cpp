// SPDX-License-Identifier: MIT
#include "game/ui/PanelCloserButton.h"

#include "engine/core/GameObject.h"
#include "game/meta/AnalyticsHelper.h"

namespace gf {

// Keeps the shared click feel by calling the base first; with no panel set, nothing is hidden or
// reported.
void PanelCloserButton::DoOnClick() {
    UIButton::DoOnClick();
    if (!panel) return;
    panel->SetActive(false);
    AnalyticsHelper::sendEvent(panel->name() + "_closed", "");
}

}  // namespace gf
