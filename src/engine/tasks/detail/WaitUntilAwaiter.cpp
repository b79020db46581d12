// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/WaitUntilAwaiter.h"

#include "engine/tasks/TaskScheduler.h"

namespace gf::detail {

// Asks a predicate before suspending and again at later ticks. A throwing predicate counts as due,
// so its exception comes out at the co_await and not in the scheduler's loop.
bool WaitUntilAwaiter::await_ready() {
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
    // Cancellation wins over an exception stored from the predicate.
    ThrowIfCanceled();
    if (_error) std::rethrow_exception(_error);
}

bool WaitUntilAwaiter::IsDue() {
    try {
        return _predicate();
    } catch (...) {
        _error = std::current_exception();
        return true;
    }
}

}  // namespace gf::detail
