// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/DelayTiming.h"
#include "engine/tasks/detail/WaitNode.h"

#include <cstdint>
#include <exception>
#include <functional>

namespace gf {
class TaskScheduler;
}

// The awaiters behind Tasks::Delay, NextFrame, NextFixedStep and WaitUntil. Each is used in place by
// one co_await (not copyable, not movable) and unhooks itself from the scheduler when destroyed.
namespace gf::detail {

TaskScheduler& CurrentScheduler();

// A frame-loop wait that a cancellation token can end early.
class CancellableWait : public WaitNode {
public:
    explicit CancellableWait(CancellationToken token) : _token(std::move(token)) {}
    CancellableWait(const CancellableWait&) = delete;
    CancellableWait& operator=(const CancellableWait&) = delete;

protected:
    bool CanceledAlready() const { return _token.IsCancellationRequested(); }
    // Call once parked: cancellation moves the wait to the scheduler's next tick.
    void WatchToken(TaskScheduler& scheduler);
    void ThrowIfCanceled() const;

private:
    CancellationToken _token;
    CancellationRegistration _registration;
};

// Tasks::Delay: counts frame time after the frame in which it began.
class DelayAwaiter : public CancellableWait {
public:
    DelayAwaiter(int milliseconds, CancellationToken token, DelayTiming timing)
        : CancellableWait(std::move(token)), _seconds(milliseconds / 1000.0), _timing(timing) {}

    bool await_ready() const { return CanceledAlready(); }
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume() const { ThrowIfCanceled(); }
    bool IsDue() override;

private:
    double _seconds;
    double _elapsed = 0.0;
    int64_t _startFrame = 0;
    DelayTiming _timing;
};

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

// Tasks::WaitUntil: the predicate is asked at the co_await, then once per frame.
class WaitUntilAwaiter : public CancellableWait {
public:
    WaitUntilAwaiter(std::function<bool()> predicate, CancellationToken token)
        : CancellableWait(std::move(token)), _predicate(std::move(predicate)) {}

    bool await_ready();
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume() const;
    bool IsDue() override;

private:
    std::function<bool()> _predicate;
    std::exception_ptr _error;  // thrown by the predicate, rethrown at the co_await
};

}  // namespace gf::detail
