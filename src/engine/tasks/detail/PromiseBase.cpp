// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/PromiseBase.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/TaskScheduler.h"

#include <cassert>
#include <string>

namespace gf::detail {
namespace {

void LogEscapedException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const OperationCanceledException&) {
        // A forgotten routine ending by cancellation did what it was asked to: not an error.
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception escaped a forgotten task: ") + e.what());
    } catch (...) {
        Log::Error("Exception escaped a forgotten task: unknown exception");
    }
}

}  // namespace

TaskAwaiterBase::~TaskAwaiterBase() {
    if (child && child->awaiter == this) child->awaiter = nullptr;
}

void TaskAwaiterBase::OnChildGone() {
    child = nullptr;
    canceled = true;
    assert(scheduler && "a task awaited inside an engine has a scheduler");
    if (scheduler) scheduler->MakeReady(*this);
}

PromiseBase::~PromiseBase() {
    if (awaiter && !finished) {
        TaskAwaiterBase* parent = awaiter;
        awaiter = nullptr;
        parent->OnChildGone();
    }
}

void PromiseBase::Attach(std::coroutine_handle<> frame, Component* owner) {
    self = frame;
    frameLink.promise = this;
    ownerLink.promise = this;
    if (Engine* engine = Engine::Current()) {
        scheduler = &engine->tasks();
        scheduler->AddFrame(*this);
        if (owner) scheduler->Bind(*this, owner);
    }
}

std::coroutine_handle<> PromiseBase::OnFinished() noexcept {
    finished = true;
    frameLink.Unlink();
    ownerLink.Unlink();
    if (detached) {
        if (exception) LogEscapedException(exception);
        self.destroy();
        return std::noop_coroutine();
    }
    if (awaiter) {
        TaskAwaiterBase* parent = awaiter;
        awaiter = nullptr;
        parent->child = nullptr;
        return parent->handle;
    }
    return std::noop_coroutine();
}

TaskBase::TaskBase(TaskBase&& other) noexcept : _promise(other._promise), _killed(other._killed) {
    other._promise = nullptr;
    other._killed = false;
    if (_promise) _promise->holder = this;
}

TaskBase& TaskBase::operator=(TaskBase&& other) noexcept {
    if (this != &other) {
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
        _killed = false;
        return;
    }
    PromiseBase* promise = _promise;
    assert(!promise->awaiter && "a task being awaited cannot be forgotten");
    _promise = nullptr;
    promise->holder = nullptr;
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
