// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/detail/WaitNode.h"

namespace gf {
class TaskScheduler;
}

namespace gf::detail {

class PromiseBase;

// The parent side of `co_await task`: parked in the scheduler only when the awaited frame is destroyed
// unfinished, so the parent resumes with OperationCanceledException at the next tick.
class TaskAwaiterBase : public WaitNode {
public:
    TaskAwaiterBase() = default;
    ~TaskAwaiterBase() override;

    // The awaited frame is going away without finishing.
    void OnChildGone();

    PromiseBase* child = nullptr;  // the awaited frame; null once it went away unfinished
    bool childDone = false;        // the awaited frame finished: `child` holds the result
    TaskScheduler* scheduler = nullptr;
};

}  // namespace gf::detail
