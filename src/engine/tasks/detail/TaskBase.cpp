// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/TaskBase.h"

#include "engine/tasks/TaskScheduler.h"

#include <cassert>

namespace gf::detail {

// Moves, drops and releases ownership of a routine's frame. The task and its promise point at each
// other through _promise and holder, so a move must update both, and the frame is destroyed here
// only once both are cleared.
TaskBase::TaskBase(TaskBase&& other) noexcept : _promise(other._promise), _killed(other._killed) {
    other._promise = nullptr;
    other._killed = false;
    if (_promise) _promise->holder = this;
}

TaskBase& TaskBase::operator=(TaskBase&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed first, even if its routine is still suspended.
        Reset();
        _promise = other._promise;
        _killed = other._killed;
        other._promise = nullptr;
        other._killed = false;
        if (_promise) _promise->holder = this;
    }
    return *this;
}

void TaskBase::Reset() {
    _killed = false;
    if (!_promise) return;
    PromiseBase* promise = _promise;
    _promise = nullptr;
    promise->holder = nullptr;
    promise->self.destroy();
}

void TaskBase::Forget() {
    if (!_promise) {
        // Clears the mark of a killed routine, so the task becomes empty and IsCompleted turns
        // false.
        _killed = false;
        return;
    }
    PromiseBase* promise = _promise;
    assert(!promise->awaiter && "a task being awaited cannot be forgotten");
    _promise = nullptr;
    promise->holder = nullptr;
    // A finished frame is already past OnFinished and must be freed here; an unfinished one, once
    // detached, is freed there.
    if (promise->finished) {
        if (promise->exception) LogEscapedException(promise->exception);
        promise->self.destroy();
    } else {
        promise->detached = true;
    }
}

void TaskBase::Bind(Component* owner) {
    if (!_promise || _promise->finished || !owner || !_promise->scheduler) return;
    _promise->scheduler->Bind(*_promise, owner);
}

}  // namespace gf::detail
