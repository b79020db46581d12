// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/NextFrameAwaiter.h"

#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace gf::detail {

// Parks a routine with the current frame number; the strict comparison in IsDue keeps a wait begun
// before this frame's tick from ending in it.
void NextFrameAwaiter::await_suspend(std::coroutine_handle<> frame) {
    handle = frame;
    _startFrame = Time::frameCount();
    CurrentScheduler().WaitForFrame(*this);
}

bool NextFrameAwaiter::IsDue() { return Time::frameCount() > _startFrame; }

}  // namespace gf::detail
