// SPDX-License-Identifier: MIT
#include "game/ui/TapSkipPanel.h"

#include "engine/log/Log.h"
#include "game/core/EventManager.h"

namespace gf {

// Listens for OnScreenTouch only while enabled and passes each touch on to onTap, if set.
// OnDisable must name the same object and method that OnEnable added.
void TapSkipPanel::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddHandler<GameEvents::OnScreenTouch>(this, &TapSkipPanel::OnScreenTouch);
}

void TapSkipPanel::OnDisable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnScreenTouch>(this, &TapSkipPanel::OnScreenTouch);
    }
}

void TapSkipPanel::OnScreenTouch(Vector2 /*point*/) {
    Log::Info("Tap to skip");
    if (onTap) onTap();
}

}  // namespace gf
