// SPDX-License-Identifier: MIT
#include "game/actions/TNTBoosterAction.h"

#include "game/actions/TntBlastEffect.h"
#include "game/audio/Sfx.h"
#include "game/board/ItemIds.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"

namespace gf {

// Starts the blast, the ring explosion and, when value2 names an item, that item's flight, which
// Execute then advances side by side. With a flight, its arrival alone decides IsFinished.
void TNTBoosterAction::InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) {
    _board = board;
    _pos = pos;
    _boosterItemID = value1;
    if (ObjectPool* pool = ObjectPool::Instance()) {
        GameObject* blast = pool->GetBoosterParticleEffect(value1, LevelGrid::GetCellCenterWorld(pos), {});
        TntBlastEffect::Of(blast)->Play();
    }
    InitializeExplode(board, kRadius, pos);
    Sfx::Play(SFXClips::TNTSound, false);
    _isFinished = false;
    _flightArrived = false;
    if (value2 != ItemIds::kNone) {
        GeneratorItemAction::InitializeAction(board, pos, value2, value2);
    } else {
        // A reused action must not keep the last run's flight, or IsFinished would wait for it.
        ResetFlight();
    }
}

void TNTBoosterAction::Execute() {
    HandleExplosion();
    // Once set, _flightArrived stops further calls to AdvanceFlight.
    if (hasFlight() && !_flightArrived) _flightArrived = AdvanceFlight();
}

bool TNTBoosterAction::IsFinished() const { return hasFlight() ? _flightArrived : explosionFinished(); }

}  // namespace gf
