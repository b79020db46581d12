// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// Every sound effect, by its slot in the audio library. Values no code plays keep their place so
// that later values keep their numbers.
enum class SFXClips {
    BoosterCreationSound = 0,
    GrassSound = 1,
    BushSound = 2,
    MatchSound = 3,
    MergeRotatingSound = 4,
    MissileExplosionSound = 5,
    MissileFlyingSound = 6,
    ProgressBarIncreaseSound = 7,
    Rocket = 8,
    SpawnSound = 9,
    SwapForward = 10,
    SwapBackWardSound = 11,
    TNTSound = 12,
    UIButtonSound = 13,
    LightBallPoweringEffect = 14,
    RaySound = 15,
    MatchItemExplodeSound = 16,
    LevelLoseSound = 17,
    LevelWinSound = 18,
    TntTntMergeExplosionSound = 19,
    FuseSoundEffect = 20,
    MailBoxSound = 21,
    CannonSoundEffect = 22,
    StoneBreakingSound = 23,
    LevelCompletion = 24,
};

// The music tracks, by their slot in the audio library.
enum class MusicClips {
    BackgroundMusic = 0,
};

}  // namespace gf
