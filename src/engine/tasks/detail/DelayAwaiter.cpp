// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/DelayAwaiter.h"

#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <limits>

namespace gf::detail {
namespace {
// Float frame deltas add up to a hair under whole milliseconds; a delay must not slip a frame for it.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void DelayAwaiter::await_suspend(std::coroutine_handle<> frame) {
    handle = frame;
    _startFrame = Time::frameCount();
    TaskScheduler& scheduler = CurrentScheduler();
    scheduler.WaitForFrame(*this);
    WatchToken(scheduler);
}

bool DelayAwaiter::IsDue() {
    if (Time::frameCount() <= _startFrame) return false;
    _elapsed += _timing == DelayTiming::Realtime ? Time::unscaledDeltaTime() : Time::deltaTime();
    return _elapsed + kTimeSlack >= _seconds;
}

double DelayAwaiter::SecondsUntilDue() const {
    const double left = std::max(0.0, _seconds - _elapsed - kTimeSlack);
    if (_timing == DelayTiming::Realtime) return left;
    // Paused game time never brings a game-time delay closer.
    if (Time::timeScale() <= 0.f) return std::numeric_limits<double>::infinity();
    return left / Time::timeScale();
}

}  // namespace gf::detail
