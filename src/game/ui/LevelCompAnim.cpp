// SPDX-License-Identifier: MIT
#include "game/ui/LevelCompAnim.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tasks/Tasks.h"
#include "game/audio/AudioManager.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/turn/LevelManager.h"
#include "game/ui/RaiseOnce.h"

#include <string>

namespace gf {

// Show starts the fanfare and a delayed close; Skip starts a close with no delay instead. Both end
// in Close, which stops the sound and raises onClose, and does nothing once the banner is down.
void LevelCompAnim::Show() {
    _showTimestap = Time::UnixMilliseconds();
    Log::Info("Level Completion Animation");
    if (AudioManager* audio = AudioManager::Instance()) bgSound = audio->PlaySFX(SFXClips::LevelCompletion);
    _showing = true;
    _skip = false;
    _closing = CloseAfter(kShowMilliseconds);
}

void LevelCompAnim::Skip() {
    // Further taps are ignored, so one showing reports at most one skip.
    if (!_showing || _skip) return;
    Log::Info("tap on LevelCompAnim");
    _skip = true;
    const LevelManager* level = LevelManager::Instance();
    // The value is level and elapsed milliseconds: "12_800" is level 12 skipped after 800 ms.
    AnalyticsHelper::sendEvent("skip_comp_anim",
                               std::to_string(level ? level->levelNumber : 0) + "_" +
                                   std::to_string(Time::UnixMilliseconds() - _showTimestap));
    _closing = CloseAfter(0);
}

Task<void> LevelCompAnim::CloseAfter(int milliseconds) {
    co_await Tasks::Delay(milliseconds);
    Close();
}

void LevelCompAnim::Close() {
    if (!_showing) return;
    // Cleared first, so a listener on onClose already sees the banner as closed.
    _showing = false;
    if (bgSound) bgSound->Stop();
    bgSound = nullptr;
    RaiseOnce(onClose);
}

}  // namespace gf
