// SPDX-License-Identifier: MIT
#include "game/actions/merges/TntTntMergeAction.h"

#include "engine/core/Time.h"
#include "game/actions/merges/MergeEffectObject.h"
#include "game/actions/merges/TntTntMergeParticleEffect.h"
#include "game/app/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/LevelGrid.h"

namespace gf {

void TntTntMergeAction::InitializeMergeAction(gf::Board* board, int item1ID, int item2ID,
                                              Vector2Int /*position1*/, Vector2Int position2) {
    _board = board;
    _item1ID = item1ID;
    _item2ID = item2ID;
    _position2 = position2;
    _isFinished = false;
    _isExplosionStarted = false;
    _waitCounter = 0.f;
    board->Cells.At(position2.x, position2.y).SetIsLocked(true);
    PlaceMergeEffect<TntTntMergeParticleEffect>(_effect, "TntTntExplosionEffect",
                                                LevelGrid::GetCellCenterWorld(position2))
        ->PlayExplosionEffect();
}

void TntTntMergeAction::Execute() {
    if (_isFinished) return;
    if (!_isExplosionStarted) {
        if (_waitCounter < kWaitTime) {
            _waitCounter += Time::fixedDeltaTime();
            return;
        }
        _isExplosionStarted = true;
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySFX(SFXClips::TntTntMergeExplosionSound);
        InitializeExplode(_board, kRadius, _position2);
        return;
    }
    HandleExplosion();
    if (!explosionFinished()) return;
    _board->Cells.At(_position2.x, _position2.y).SetIsLocked(false);
    if (GameObject* effect = _effect.Get()) effect->SetActive(false);
}

}  // namespace gf
