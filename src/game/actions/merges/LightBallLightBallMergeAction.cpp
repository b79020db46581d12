// SPDX-License-Identifier: MIT
#include "game/actions/merges/LightBallLightBallMergeAction.h"

#include "engine/audio/SoundSource.h"
#include "game/actions/merges/LightBallLightBallMergeParticleEffect.h"
#include "game/actions/merges/MergeEffectObject.h"
#include "game/audio/AudioManager.h"
#include "game/board/LevelGrid.h"

namespace gf {

void LightBallLightBallMergeAction::OnMergeStarted() {
    AudioManager* audio = AudioManager::Instance();
    _sound = audio ? audio->PlaySFX(SFXClips::MergeRotatingSound, true) : nullptr;
    PlaceMergeEffect<LightBallLightBallMergeParticleEffect>(_effect, "LightBallLightBallExplosionEffect",
                                                            LevelGrid::GetCellCenterWorld(_position2))
        ->InitializeEffect(kEffectDuration);
}

void LightBallLightBallMergeAction::StartExplosion() {
    ExplodingMergeAction::StartExplosion();
    if (SoundSource* sound = _sound.Get()) sound->Stop();
    _sound = nullptr;
}

}  // namespace gf
