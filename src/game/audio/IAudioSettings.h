// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// The player's music and sound switches, as the audio reads them; the save store provides them.
class IAudioSettings {
public:
    virtual ~IAudioSettings() = default;
    virtual bool IsMusicOn() const = 0;
    virtual bool IsSfxOn() = 0;
};

}  // namespace gf
