// SPDX-License-Identifier: MIT
#include "engine/platform/IdleFrameGate.h"

#include <algorithm>
#include <cmath>

namespace gf {

// Any single reason to draw resets the idle streak; otherwise the frame counts as skipped and the
// time until work is due becomes the wait.
IdleFrameGate::Decision IdleFrameGate::Decide(const FrameState& frame) {
    const bool draw =
        !enabled || frame.mustDraw || frame.sceneChanged || frame.eventsArrived || frame.overlayChanged;
    if (draw) {
        _idleStreak = 0;
        return {true, 0};
    }
    _idleStreak++;
    _skipped++;
    const double due = std::clamp(frame.secondsUntilDue * 1000.0, 0.0, double{kLongestWaitMilliseconds});
    // Rounded up, so work due in 0.4 ms waits 1 ms instead of looping on zero waits.
    return {false, static_cast<int>(std::ceil(due))};
}

}  // namespace gf
