// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/UserDataPart.h"

namespace gf {

// The player's switches: music, sound effects, move hints and notifications. Each setter saves.
class PlayerSettings : public UserDataPart {
public:
    using UserDataPart::UserDataPart;

    bool IsMusicOn() const { return _userData.isMusicOn; }
    bool IsSfxOn() const { return _userData.isSfxOn; }
    bool IsHintOn() const { return _userData.isHintOn; }
    bool IsNotificationOn() const { return _userData.isNotificationOn; }
    // Broadcast so that the music starts or stops at once; the others are read when needed.
    void SetMusic(bool value);
    void SetSFX(bool value);
    void SetHint(bool value);
    void SetNotification(bool value);
};

}  // namespace gf
