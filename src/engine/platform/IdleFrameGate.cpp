// SPDX-License-Identifier: MIT
#include "engine/platform/IdleFrameGate.h"

namespace gf {

IdleFrameGate::Decision IdleFrameGate::Decide(const FrameState& frame) {
    const bool draw =
        !enabled || frame.mustDraw || frame.sceneChanged || frame.eventsArrived || frame.overlayChanged;
    if (draw) {
        _idleStreak = 0;
        return {true, 0};
    }
    _idleStreak++;
    _skipped++;
    return {false, kWaitMilliseconds};
}

}  // namespace gf
