// SPDX-License-Identifier: MIT
#include "game/app/LevelEndContinue.h"

#include "game/app/ContinueInput.h"
#include "game/core/EventManager.h"
#include "game/meta/SaveManager.h"

namespace gf {

// Waits for a tap or key after the level has ended and then leaves the level. The bus events set
// which way to go, and Update acts on it at the first input that follows.
void LevelEndContinue::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnLevelCompleted>(this, &LevelEndContinue::OnLevelCompleted);
        bus->AddHandler<GameEvents::OnNoMovesLeft>(this, &LevelEndContinue::OnNoMovesLeft);
    }
}

void LevelEndContinue::OnDisable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnLevelCompleted>(this, &LevelEndContinue::OnLevelCompleted);
        bus->RemoveHandler<GameEvents::OnNoMovesLeft>(this, &LevelEndContinue::OnNoMovesLeft);
    }
}

void LevelEndContinue::Update() {
    if (_next == Next::Stay || !ContinueAsked()) return;
    const Next next = _next;
    // Cleared before broadcasting, so one level end is left only once.
    _next = Next::Stay;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    if (next == Next::Fail) {
        bus->Broadcast<GameEvents::OnLevelFailed>();
        return;
    }
    if (SaveManager* save = SaveManager::Instance()) {
        // The index must advance before the record is loaded, and both come before the broadcast
        // so that its listeners find the save already on the next level.
        save->IncreaseLevelIndex();
        save->HasNewLevel();  // loads the next level's record for the game scene
    }
    bus->Broadcast<GameEvents::OnReturnToMainMenu>();
}

}  // namespace gf
