// SPDX-License-Identifier: MIT
#include "game/actions/merges/TntTntMergeAction.h"

#include "game/actions/merges/MergeEffectObject.h"
#include "game/actions/merges/TntTntMergeParticleEffect.h"
#include "game/audio/Sfx.h"
#include "game/board/Board.h"
#include "game/board/LevelGrid.h"

namespace gf {
namespace {

// Ties the merge's effect, sound and cell lock to the stages of the exploding base class. Prepare
// and OnMergeStarted hand the same _effect and name to their helpers, and the lock set on the
// second cell at the start is released in OnExplosionFinished.
constexpr const char* kEffectName = "TntTntExplosionEffect";

}  // namespace

void TntTntMergeAction::Prepare() { PrepareMergeEffect<TntTntMergeParticleEffect>(_effect, kEffectName); }

void TntTntMergeAction::OnMergeStarted() {
    _board->Cells.At(_position2.x, _position2.y).SetIsLocked(true);
    PlaceMergeEffect<TntTntMergeParticleEffect>(_effect, kEffectName,
                                                LevelGrid::GetCellCenterWorld(_position2))
        ->PlayExplosionEffect();
}

void TntTntMergeAction::StartExplosion() {
    Sfx::Play(SFXClips::TntTntMergeExplosionSound);
    // The base class runs the explosion itself; without this call only the sound would play.
    ExplodingMergeAction::StartExplosion();
}

void TntTntMergeAction::OnExplosionFinished() {
    _board->Cells.At(_position2.x, _position2.y).SetIsLocked(false);
}

}  // namespace gf
