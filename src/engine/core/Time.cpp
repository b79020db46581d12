// SPDX-License-Identifier: MIT
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace gf {

// Clock reads go through the current engine's clock; without an engine, uptime reads as 0 while
// Unix time falls back to a real clock.
double Time::realtimeSinceStartup() {
    Engine* engine = Engine::Current();
    return engine ? engine->clock().Now() : 0.0;
}

int64_t Time::UnixMilliseconds() {
    Engine* engine = Engine::Current();
    return engine ? engine->clock().UnixMilliseconds() : RealClock{}.UnixMilliseconds();
}

int64_t Time::UnixSeconds() {
    const int64_t ms = UnixMilliseconds();
    // Rounds down instead of toward zero: -1 ms gives (-1 - 999) / 1000 = -1, where plain division
    // would give 0.
    return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

void Time::Reset() {
    _deltaTime = 0.f;
    _unscaledDeltaTime = 0.f;
    _fixedDeltaTime = kFixedDeltaTime;
    _time = 0.0;
    _fixedTime = 0.0;
    _unscaledTime = 0.0;
    _frameCount = 0;
    _timeScale = 1.f;
    _inFixedStep = false;
}

}  // namespace gf
