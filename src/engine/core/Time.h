// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

// Game time as the frame loop sees it. Written only by the engine loop; no game code
// reads the wall clock except through here.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // The most game time one frame may catch up; a longer stall is dropped, not replayed.
    static constexpr float kMaximumDeltaTime = 0.3333f;

    // Scaled seconds of the current frame (0.02 inside FixedUpdate).
    static float deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    // Scaled seconds since start-up (the fixed-step clock inside FixedUpdate).
    static double time() { return _inFixedStep ? _fixedTime : _time; }
    static double fixedTime() { return _fixedTime; }
    static double unscaledTime() { return _unscaledTime; }
    // Seconds of the clock since start-up, whatever the time scale.
    static double realtimeSinceStartup();
    static int64_t frameCount() { return _frameCount; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.f ? 0.f : scale; }
    static bool inFixedTimeStep() { return _inFixedStep; }

    // Unix time of the clock (UTC).
    static int64_t UnixSeconds();
    static int64_t UnixMilliseconds();

private:
    friend class Engine;
    static void Reset();

    static inline float _deltaTime = 0.f;
    static inline float _unscaledDeltaTime = 0.f;
    static inline float _fixedDeltaTime = kFixedDeltaTime;
    static inline double _time = 0.0;
    static inline double _fixedTime = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline int64_t _frameCount = 0;
    static inline float _timeScale = 1.f;
    static inline bool _inFixedStep = false;
};

}  // namespace gf
