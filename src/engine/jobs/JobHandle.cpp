// SPDX-License-Identifier: MIT
#include "engine/jobs/JobHandle.h"

#include <algorithm>

namespace gf {
namespace detail {

// Ties waiting code to a job's shared state: a suspended awaiter lists its own address there and
// removes it when destroyed, and both awaiting and Complete() rethrow the job's exception.
JobAwaiter::~JobAwaiter() {
    if (_state) std::erase(_state->awaiters, this);
}

void JobAwaiter::await_suspend(std::coroutine_handle<> frame) {
    handle = frame;
    _state->awaiters.push_back(this);
}

void JobAwaiter::await_resume() const {
    if (_state && _state->exception) std::rethrow_exception(_state->exception);
}

}  // namespace detail

void JobHandle::Complete() const {
    if (!_state) return;
    {
        std::unique_lock lock(_state->mutex);
        _state->finishedChanged.wait(lock, [this] { return _state->finished; });
    }
    // Later awaits are now ready at once; awaiters already listed still wait for RunCompletions().
    _state->observed = true;
    if (_state->exception) std::rethrow_exception(_state->exception);
}

}  // namespace gf
