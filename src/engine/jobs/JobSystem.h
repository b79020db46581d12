// SPDX-License-Identifier: MIT
#pragma once

#include "engine/jobs/JobHandle.h"
#include "engine/tasks/Task.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace gf {

// Runs jobs on a small pool of worker threads, started at the first job and joined at shutdown.
// The engine owns one (Engine::Current()->jobs()) and runs the completions once per frame,
// before any routine, so routines awaiting a job resume on the main thread.
// Schedule, Complete, RunCompletions and awaiting are main-thread calls.
class JobSystem {
public:
    static constexpr int kDefaultWorkerCount = 2;

    explicit JobSystem(int workerCount = kDefaultWorkerCount);
    ~JobSystem();
    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;

    // Queues the job for a worker; throws std::logic_error after Shutdown().
    JobHandle Schedule(std::function<void()> job);
    // Schedules the job and finishes when it has run (its exception rethrown), resumed from the
    // frame loop.
    Task<void> Run(std::function<void()> job);

    // Marks the jobs that finished since the last call as completed and resumes the routines
    // waiting for them, in the order the jobs finished.
    void RunCompletions();

    // Lets the running jobs finish, drops the queued ones (their handles complete with
    // OperationCanceledException, no routine is resumed) and joins the workers. Idempotent.
    void Shutdown();

    int workerCount() const { return _workerCount; }
    // Jobs queued, running, or finished and not yet completed by RunCompletions.
    bool busy() const;
    // Workers started so far (0 until the first job).
    int startedWorkerCount() const;

private:
    void WorkerLoop();
    static void Finish(detail::JobState& state, std::exception_ptr exception);

    const int _workerCount;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<detail::JobState>> _queue;
    std::vector<std::shared_ptr<detail::JobState>> _finished;
    std::vector<std::thread> _workers;
    int _unfinished = 0;  // queued or running
    bool _stopping = false;
};

}  // namespace gf
