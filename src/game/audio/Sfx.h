// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Object.h"
#include "game/audio/SFXClips.h"

namespace gf {

// A sound effect in play, kept to stop it later. Sources are pooled and move on to other effects once one
// ends, so Stop() stops only while its source still plays this effect.
class PlayingSound {
public:
    PlayingSound() = default;
    explicit PlayingSound(SoundSource* source);
    void Stop();

private:
    Handle<SoundSource> _source;
    AudioBackend::ClipId _clip = -1;
};

// The narrow way to sound an effect, for code below the screens: silent without an audio manager or
// with effects switched off.
namespace Sfx {
PlayingSound Play(SFXClips clip, bool looping = false);
}

}  // namespace gf
