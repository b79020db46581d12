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

    std::coroutine_handle<> handle;
    // The wait ends by cancellation: await_resume throws OperationCanceledException.
    bool canceled = false;
};

}  // namespace gf::detail
