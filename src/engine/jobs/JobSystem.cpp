// SPDX-License-Identifier: MIT
#include "engine/jobs/JobSystem.h"

#include "engine/tasks/OperationCanceledException.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace gf {

JobSystem::JobSystem(int workerCount) : _workerCount(std::max(1, workerCount)) {}

JobSystem::~JobSystem() { Shutdown(); }

JobHandle JobSystem::Schedule(std::function<void()> job) {
    auto state = std::make_shared<detail::JobState>();
    state->job = std::move(job);
    {
        std::lock_guard lock(_mutex);
        if (_stopping) throw std::logic_error("JobSystem::Schedule after shutdown");
        _queue.push_back(state);
        ++_unfinished;
        // One more worker while the pool is below its size and every started one may be busy.
        if (static_cast<int>(_workers.size()) < _workerCount) _workers.emplace_back([this] { WorkerLoop(); });
    }
    _wake.notify_one();
    return JobHandle(std::move(state));
}

namespace {
Task<void> AwaitJob(JobHandle handle) { co_await handle; }
}  // namespace

Task<void> JobSystem::Run(std::function<void()> job) { return AwaitJob(Schedule(std::move(job))); }

void JobSystem::WorkerLoop() {
    for (;;) {
        std::shared_ptr<detail::JobState> state;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) return;
            state = std::move(_queue.front());
            _queue.pop_front();
        }
        std::exception_ptr exception;
        try {
            state->job();
        } catch (...) {
            exception = std::current_exception();
        }
        // The job's captures go here, on the worker, before anyone is told it finished.
        state->job = nullptr;
        {
            // Listed before `finished` is set: whoever sees it finished finds it listed too.
            std::lock_guard lock(_mutex);
            _finished.push_back(state);
            --_unfinished;
        }
        Finish(*state, std::move(exception));
    }
}

void JobSystem::Finish(detail::JobState& state, std::exception_ptr exception) {
    {
        std::lock_guard lock(state.mutex);
        state.exception = std::move(exception);
        state.finished = true;
    }
    state.finishedChanged.notify_all();
}

void JobSystem::RunCompletions() {
    std::vector<std::shared_ptr<detail::JobState>> finished;
    {
        std::lock_guard lock(_mutex);
        finished.swap(_finished);
    }
    for (auto& state : finished) {
        {
            // The worker may still be inside Finish.
            std::unique_lock lock(state->mutex);
            state->finishedChanged.wait(lock, [&] { return state->finished; });
        }
        state->observed = true;
        // A resumed routine may start waiting on other jobs or drop its own awaiter.
        while (!state->awaiters.empty()) {
            detail::JobAwaiter* awaiter = state->awaiters.front();
            state->awaiters.erase(state->awaiters.begin());
            awaiter->handle.resume();
        }
    }
}

void JobSystem::Shutdown() {
    std::deque<std::shared_ptr<detail::JobState>> dropped;
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_queue);
        _unfinished -= static_cast<int>(dropped.size());
        workers.swap(_workers);
    }
    _wake.notify_all();
    for (auto& state : dropped) {
        state->job = nullptr;
        Finish(*state, std::make_exception_ptr(OperationCanceledException()));
    }
    for (std::thread& worker : workers) worker.join();
    std::lock_guard lock(_mutex);
    _finished.clear();
}

bool JobSystem::busy() const {
    std::lock_guard lock(_mutex);
    return _unfinished > 0 || !_finished.empty();
}

int JobSystem::startedWorkerCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_workers.size());
}

}  // namespace gf
