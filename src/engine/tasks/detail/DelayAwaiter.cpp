// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/DelayAwaiter.h"

#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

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

}  // namespace gf::detail
