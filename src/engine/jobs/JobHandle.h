// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace gf {

namespace detail {

class JobAwaiter;

// One scheduled job. The worker writes `finished` and `exception` under `mutex`; everything else
// is touched only on the main thread.
struct JobState {
    std::function<void()> job;

    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    std::exception_ptr exception;

    // Main thread: the result has been seen (Complete() returned or the completions were run).
    bool observed = false;
    std::vector<JobAwaiter*> awaiters;
};

// `co_await handle`: ready when the main thread has already seen the result, otherwise resumed by
// JobSystem::RunCompletions from the frame loop.
class JobAwaiter {
public:
    explicit JobAwaiter(std::shared_ptr<JobState> state) : _state(std::move(state)) {}
    JobAwaiter(const JobAwaiter&) = delete;
    JobAwaiter& operator=(const JobAwaiter&) = delete;
    // A routine destroyed while waiting leaves the list, so nothing resumes a dead frame.
    ~JobAwaiter();

    bool await_ready() const noexcept { return !_state || _state->observed; }
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume() const;

    std::coroutine_handle<> handle;

private:
    std::shared_ptr<JobState> _state;
};

}  // namespace detail

// A job given to the JobSystem. Copies refer to the same job. A default-made handle refers to
// no job and counts as completed.
class JobHandle {
public:
    JobHandle() = default;

    bool valid() const { return _state != nullptr; }
    // True once the main thread has seen the job finish: after Complete(), or from the frame in
    // which the engine ran the completions. A job finishing on the worker between frames is not
    // visible before then, so frame-loop code sees the same thing on every run.
    bool IsCompleted() const { return !_state || _state->observed; }
    // Blocks until the job has run, then rethrows its exception (on every call). A job dropped
    // unstarted at shutdown gives OperationCanceledException.
    void Complete() const;

    // Resumes the routine on the main thread, from the frame loop, never on the worker; rethrows
    // the job's exception.
    detail::JobAwaiter operator co_await() const { return detail::JobAwaiter(_state); }

private:
    friend class JobSystem;
    explicit JobHandle(std::shared_ptr<detail::JobState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::JobState> _state;
};

}  // namespace gf
