// SPDX-License-Identifier: MIT
#include "game/ui/RestartLevelButton.h"

#include "game/core/EventManager.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"

namespace gf {

// After the click feel, reports the current level and then broadcasts OnLevelRestart; each step is
// skipped on its own when its manager is absent.
void RestartLevelButton::DoOnClick() {
    UIButton::DoOnClick();
    if (SaveManager* save = SaveManager::Instance())
        AnalyticsHelper::sendEvent("level_restart", save->CurrentLevel());
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnLevelRestart>();
}

}  // namespace gf
