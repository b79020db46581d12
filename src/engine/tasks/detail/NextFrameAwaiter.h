// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/detail/CancellableWait.h"

#include <cstdint>

namespace gf::detail {

// Tasks::NextFrame: resumes at the task tick of the next frame.
class NextFrameAwaiter : public WaitNode {
public:
    NextFrameAwaiter() = default;
    NextFrameAwaiter(const NextFrameAwaiter&) = delete;
    NextFrameAwaiter& operator=(const NextFrameAwaiter&) = delete;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume() const noexcept {}
    bool IsDue() override;

private:
    int64_t _startFrame = 0;
};

}  // namespace gf::detail
