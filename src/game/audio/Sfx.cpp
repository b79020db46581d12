// SPDX-License-Identifier: MIT
#include "game/audio/Sfx.h"

#include "game/audio/AudioManager.h"

namespace gf {

// Wraps the source an effect was given, or null, together with its clip id, so that Stop acts only
// while that source still plays the same clip and then forgets it.
PlayingSound::PlayingSound(SoundSource* source) : _source(source), _clip(source ? source->clip() : -1) {}

void PlayingSound::Stop() {
    SoundSource* source = _source.Get();
    if (source && source->clip() == _clip && source->isPlaying()) source->Stop();
    _source = nullptr;
}

PlayingSound Sfx::Play(SFXClips clip, bool looping) {
    AudioManager* audio = AudioManager::Instance();
    return PlayingSound(audio ? audio->PlaySFX(clip, looping) : nullptr);
}

}  // namespace gf
