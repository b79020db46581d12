// SPDX-License-Identifier: MIT
#include "game/app/LevelBanner.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/turn/LevelManager.h"

namespace gf {

// Shows or hides a banner by polling the level state each frame. The win is read from the level
// manager, while running out of moves is remembered from a bus event until moves are added again.
void LevelBanner::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnNoMovesLeft>(this, &LevelBanner::OnNoMovesLeft);
        bus->AddHandler<GameEvents::OnMoveCountChanged>(this, &LevelBanner::OnMoveCountChanged);
    }
}

void LevelBanner::OnDisable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnNoMovesLeft>(this, &LevelBanner::OnNoMovesLeft);
        bus->RemoveHandler<GameEvents::OnMoveCountChanged>(this, &LevelBanner::OnMoveCountChanged);
    }
}

void LevelBanner::Update() {
    const LevelManager* level = LevelManager::Instance();
    // The win is tested first, so a level won with its last move shows the win text even if the
    // out-of-moves flag is set.
    const std::string* shown = level && level->LevelCompleted ? &Localization::Get("level_complete")
                               : _outOfMoves                  ? &Localization::Get("out_of_moves")
                                                              : nullptr;
    if (!panel || !text) return;
    // Panel and text are written only when they differ from what is wanted, as this runs every
    // frame.
    if (panel->activeSelf() != (shown != nullptr)) panel->SetActive(shown != nullptr);
    if (shown && text->text != *shown) text->text = *shown;
}

}  // namespace gf
