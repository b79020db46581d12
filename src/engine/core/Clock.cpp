// SPDX-License-Identifier: MIT
#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace gf {
namespace {
constexpr int kMaxFrameRate = 60;

double FrameSeconds(int targetFrameRate) {
    // Both 0 and 144 give 60 frames per second, while 30 is kept.
    const int rate = targetFrameRate <= 0 ? kMaxFrameRate : std::min(targetFrameRate, kMaxFrameRate);
    return 1.0 / rate;
}
}  // namespace

RealClock::RealClock() : _start(std::chrono::steady_clock::now()) {}

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

int64_t RealClock::UnixMilliseconds() const {
    using namespace std::chrono;
    // Read from the system clock, so it can jump when the date is set, unlike Now().
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void RealClock::WaitUntil(double seconds) {
    const double wait = seconds - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

double RealClock::NextFrame(int targetFrameRate) {
    // Measured from the previous frame's start, so time spent on that frame shortens the sleep.
    WaitUntil(_lastFrame + FrameSeconds(targetFrameRate));
    const double now = Now();
    const double delta = now - _lastFrame;
    // Stores the actual wake time, so a late frame isn't followed by short ones catching up.
    _lastFrame = now;
    return delta;
}

VirtualClock::VirtualClock(int64_t unixMillisAtStart) : _unixMillisAtStart(unixMillisAtStart) {}

int64_t VirtualClock::UnixMilliseconds() const {
    return _unixMillisAtStart + static_cast<int64_t>(std::llround(_now * 1000.0));
}

void VirtualClock::WaitUntil(double seconds) { _now = std::max(_now, seconds); }

double VirtualClock::NextFrame(int /*targetFrameRate*/) {
    // After Advance(5) `_now` is already past the next step, so that frame's delta covers the
    // whole jump.
    _now = std::max(_now, _lastFrame + kFrameSeconds);
    const double delta = _now - _lastFrame;
    _lastFrame = _now;
    return delta;
}

}  // namespace gf
