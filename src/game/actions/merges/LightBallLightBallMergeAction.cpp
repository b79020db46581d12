// SPDX-License-Identifier: MIT
#include "game/actions/merges/LightBallLightBallMergeAction.h"

#include "engine/audio/SoundSource.h"
#include "game/actions/merges/LightBallLightBallMergeParticleEffect.h"
#include "game/actions/merges/MergeEffectObject.h"
#include "game/audio/Sfx.h"
#include "game/board/LevelGrid.h"

namespace gf {
namespace {

// Supplies the effect and the sound for merging two light balls, while the base class keeps the
// timing. Prepare and OnMergeStarted use the same slot and name, so a prepared action reuses its
// object.
constexpr const char* kEffectName = "LightBallLightBallExplosionEffect";

}  // namespace

void LightBallLightBallMergeAction::Prepare() {
    PrepareMergeEffect<LightBallLightBallMergeParticleEffect>(_effect, kEffectName);
}

void LightBallLightBallMergeAction::OnMergeStarted() {
    // The handle is kept because StartExplosion has to stop this sound after the 2.5 s wait.
    _sound = Sfx::Play(SFXClips::MergeRotatingSound, true);
    PlaceMergeEffect<LightBallLightBallMergeParticleEffect>(_effect, kEffectName,
                                                            LevelGrid::GetCellCenterWorld(_position2))
        ->InitializeEffect(kEffectDuration);
}

void LightBallLightBallMergeAction::StartExplosion() {
    ExplodingMergeAction::StartExplosion();
    _sound.Stop();
}

}  // namespace gf
