// SPDX-License-Identifier: MIT
#include "game/meta/PlayerSettings.h"

namespace gf {

// Changes the player's switches in the user data and saves after each change. The music switch is
// set before its broadcast, so a handler that asks IsMusicOn() gets the new value.
void PlayerSettings::SetMusic(bool value) {
    _userData.isMusicOn = value;
    SaveUserData();
    Broadcast<GameEvents::OnMusicToggle>();
}

void PlayerSettings::SetSFX(bool value) {
    _userData.isSfxOn = value;
    SaveUserData();
}

void PlayerSettings::SetHint(bool value) {
    _userData.isHintOn = value;
    SaveUserData();
}

void PlayerSettings::SetNotification(bool value) {
    _userData.isNotificationOn = value;
    SaveUserData();
}

}  // namespace gf
