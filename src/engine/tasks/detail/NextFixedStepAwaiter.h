// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/detail/CancellableWait.h"

namespace gf::detail {

// Tasks::NextFixedStep: resumes at the task tick of the next fixed step.
class NextFixedStepAwaiter : public WaitNode {
public:
    NextFixedStepAwaiter() = default;
    NextFixedStepAwaiter(const NextFixedStepAwaiter&) = delete;
    NextFixedStepAwaiter& operator=(const NextFixedStepAwaiter&) = delete;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume() const noexcept {}
    bool IsDue() override;

private:
    double _startFixedTime = 0.0;
};

}  // namespace gf::detail
