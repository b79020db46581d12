// SPDX-License-Identifier: MIT
#pragma once

#include "game/app/SFXClips.h"
#include "game/core/PersistentSingleton.h"

#include <functional>

namespace gf {

// The game's only sound player; every part names the effect it wants with SFXClips.
class AudioManager : public PersistentSingleton<AudioManager> {
public:
    // Receives every effect request; null plays nothing. The mixer backend installs itself here.
    std::function<void(SFXClips, bool)> sink;

    void PlaySFX(SFXClips clip, bool isLooping = false);
};

}  // namespace gf
