// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/Waits.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/TaskScheduler.h"

#include <cassert>

namespace gf::detail {
namespace {
// Float frame deltas add up to a hair under whole milliseconds; a delay must not slip a frame for it.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Implements the waits of the frame loop. Suspending stores the handle and, for waits on time or
// frames, a starting mark, then parks the node in the frame or fixed-step queue, where IsDue
// decides when it resumes. Waits with a token also watch it: cancellation makes them ready, and
// await_resume then throws.
TaskScheduler& CurrentScheduler() {
    Engine* engine = Engine::Current();
    assert(engine && "frame-loop waits need a running engine");
    return engine->tasks();
}

void CancellableWait::WatchToken(TaskScheduler& scheduler) {
    if (!_token.CanBeCanceled()) return;
    _registration = _token.Register([this, &scheduler] {
        canceled = true;
        scheduler.MakeReady(*this);
    });
}

void CancellableWait::ThrowIfCanceled() const {
    if (canceled || _token.IsCancellationRequested()) throw OperationCanceledException();
}

void DelayAwaiter::await_suspend(std::coroutine_handle<> frame) {
    handle = frame;
    _startFrame = Time::frameCount();
    TaskScheduler& scheduler = CurrentScheduler();
    scheduler.WaitForFrame(*this);
    // Comes after parking, because a cancellation takes the node out of its queue.
    WatchToken(scheduler);
}

bool DelayAwaiter::IsDue() {
    // The frame of the co_await adds nothing to the elapsed time, even if its tick is still to
    // come.
    if (Time::frameCount() <= _startFrame) return false;
    _elapsed += _timing == DelayTiming::Realtime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // With frames of 0.1 s, a 250 ms delay counts 0.1, 0.2 and 0.3, and resumes on the third frame
    // after the co_await.
    return _elapsed + kTimeSlack >= _seconds;
}

void NextFrameAwaiter::await_suspend(std::coroutine_handle<> frame) {
    handle = frame;
    _startFrame = Time::frameCount();
    CurrentScheduler().WaitForFrame(*this);
}

bool NextFrameAwaiter::IsDue() { return Time::frameCount() > _startFrame; }

void NextFixedStepAwaiter::await_suspend(std::coroutine_handle<> frame) {
    handle = frame;
    _startFixedTime = Time::fixedTime();
    CurrentScheduler().WaitForFixedStep(*this);
}

bool NextFixedStepAwaiter::IsDue() { return Time::fixedTime() > _startFixedTime; }

bool WaitUntilAwaiter::await_ready() {
    // Returning here keeps the predicate from being called once the token is cancelled.
    if (CanceledAlready()) return true;
    return IsDue();
}

void WaitUntilAwaiter::await_suspend(std::coroutine_handle<> frame) {
    handle = frame;
    TaskScheduler& scheduler = CurrentScheduler();
    scheduler.WaitForFrame(*this);
    WatchToken(scheduler);
}

void WaitUntilAwaiter::await_resume() const {
    ThrowIfCanceled();
    if (_error) std::rethrow_exception(_error);
}

bool WaitUntilAwaiter::IsDue() {
    try {
        return _predicate();
    } catch (...) {
        // Stored because the scheduler is the caller during a tick; returning true resumes the
        // routine, where await_resume rethrows it.
        _error = std::current_exception();
        return true;
    }
}

}  // namespace gf::detail
