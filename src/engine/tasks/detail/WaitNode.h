// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/detail/IntrusiveList.h"

#include <coroutine>

namespace gf::detail {

// One suspended co_await parked in a scheduler queue: the frame to resume and when it is due.
class WaitNode : public ListNode {
public:
    WaitNode() = default;
    virtual ~WaitNode() = default;

    // Asked once per tick of the queue the node waits in; true resumes it.
    virtual bool IsDue() { return true; }
    // Seconds of frame time before IsDue can turn true; 0 when the next frame may already resume it.
    virtual double SecondsUntilDue() const { return 0.0; }

    std::coroutine_handle<> handle;
    // The wait ends by cancellation: await_resume throws OperationCanceledException.
    bool canceled = false;
};

}  // namespace gf::detail
