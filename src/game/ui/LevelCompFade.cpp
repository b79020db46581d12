// SPDX-License-Identifier: MIT
#include "game/ui/LevelCompFade.h"

#include "engine/log/Log.h"
#include "engine/tasks/Tasks.h"
#include "game/ui/RaiseOnce.h"

namespace gf {

// Marks the banner as showing and starts a task that, after the delay, clears the flag and then
// raises onClose, so listeners already find it closed.
void LevelCompFade::Show() {
    Log::Info("Level Completion Fade");
    _showing = true;
    _closing = CloseLater();
}

Task<void> LevelCompFade::CloseLater() {
    co_await Tasks::Delay(kShowMilliseconds);
    _showing = false;
    RaiseOnce(onClose);
}

}  // namespace gf
