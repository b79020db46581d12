// SPDX-License-Identifier: MIT
#include "game/ui/ReturnToMainMenuButton.h"

#include "game/core/EventManager.h"

namespace gf {

// After the click feel, leaving is just a broadcast of OnLevelFailed, skipped without an
// EventManager.
void ReturnToMainMenuButton::DoOnClick() {
    UIButton::DoOnClick();
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnLevelFailed>();
}

}  // namespace gf
