// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/NextFixedStepAwaiter.h"

#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace gf::detail {

// Parks a routine until fixed time has passed the value noted at the co_await, so a wait begun
// within a fixed step does not end in that step.
void NextFixedStepAwaiter::await_suspend(std::coroutine_handle<> frame) {
    handle = frame;
    _startFixedTime = Time::fixedTime();
    CurrentScheduler().WaitForFixedStep(*this);
}

bool NextFixedStepAwaiter::IsDue() { return Time::fixedTime() > _startFixedTime; }

}  // namespace gf::detail
