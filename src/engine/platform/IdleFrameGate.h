// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

// Decides, frame by frame, whether the window loop draws and presents a new picture or leaves the
// last one up and sleeps until input or the engine's next deadline, so that an idle game does not
// keep a core busy. The engine's frames, and with them fixed steps, tweens and timers, run either way.
class IdleFrameGate {
public:
    // The longest sleep of a skipped frame when nothing is due: long enough to cost nothing, short
    // enough that a missed wake-up would only ever delay something by this much.
    static constexpr int kLongestWaitMilliseconds = 2000;

    // What the frame knows when it ends.
    struct FrameState {
        // The scene would draw differently from the last drawn picture (SceneRenderer::HasChanges).
        bool sceneChanged = false;
        // Input or window events were handled this frame (they may expose or resize the window).
        bool eventsArrived = false;
        // Something drawn outside the scene changed (the frame-time overlay).
        bool overlayChanged = false;
        // The caller needs this frame drawn (the first one, a screenshot).
        bool mustDraw = false;
        // Seconds until the engine has work again without input (Engine::SecondsUntilDue).
        double secondsUntilDue = 0.0;
    };
    struct Decision {
        bool draw = true;
        // Milliseconds to wait for events after a skipped frame (0 when it draws or work is due).
        int waitMilliseconds = 0;
    };

    // Off: every frame draws (headless runs, screenshots of every frame).
    bool enabled = true;

    Decision Decide(const FrameState& frame);
    // Frames skipped in a row until now, and in all.
    int64_t idleStreak() const { return _idleStreak; }
    int64_t skippedFrames() const { return _skipped; }

private:
    int64_t _idleStreak = 0;
    int64_t _skipped = 0;
};

}  // namespace gf
