// SPDX-License-Identifier: MIT
#include "game/actions/merges/LightBallLightBallMergeAction.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Time.h"
#include "game/actions/merges/LightBallLightBallMergeParticleEffect.h"
#include "game/actions/merges/MergeEffectObject.h"
#include "game/app/AudioManager.h"
#include "game/board/LevelGrid.h"

namespace gf {

void LightBallLightBallMergeAction::InitializeMergeAction(gf::Board* board, int item1ID, int item2ID,
                                                          Vector2Int /*position1*/, Vector2Int position2) {
    _board = board;
    _item1ID = item1ID;
    _item2ID = item2ID;
    _position2 = position2;
    _isFinished = false;
    _isExplosionStarted = false;
    AudioManager* audio = AudioManager::Instance();
    _sound = audio ? audio->PlaySFX(SFXClips::MergeRotatingSound, true) : nullptr;
    PlaceMergeEffect<LightBallLightBallMergeParticleEffect>(_effect, "LightBallLightBallExplosionEffect",
                                                            LevelGrid::GetCellCenterWorld(position2))
        ->InitializeEffect(kEffectDuration);
    _waitCounter = 0.f;
}

void LightBallLightBallMergeAction::Execute() {
    if (_isFinished) return;
    if (!_isExplosionStarted) {
        if (_waitCounter < kWaitTime) {
            _waitCounter += Time::fixedDeltaTime();
            return;
        }
        _isExplosionStarted = true;
        InitializeExplode(_board, kRadius, _position2);
        if (SoundSource* sound = _sound.Get()) sound->Stop();
        _sound = nullptr;
        return;
    }
    HandleExplosion();
    if (!explosionFinished()) return;
    // The burst is long over by now; the object waits hidden for this instance's next merge.
    if (GameObject* effect = _effect.Get()) effect->SetActive(false);
}

}  // namespace gf
