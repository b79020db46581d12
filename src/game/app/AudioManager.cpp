// SPDX-License-Identifier: MIT
#include "game/app/AudioManager.h"

namespace gf {

void AudioManager::PlaySFX(SFXClips clip, bool isLooping) {
    if (sink) sink(clip, isLooping);
}

}  // namespace gf
