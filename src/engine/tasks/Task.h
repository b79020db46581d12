// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/detail/PromiseBase.h"
#include "engine/tasks/detail/TaskAwaiterBase.h"
#include "engine/tasks/detail/TaskBase.h"

#include <cassert>
#include <concepts>
#include <coroutine>
#include <optional>
#include <type_traits>
#include <utility>

namespace gf {

class Component;

template <typename T = void>
class Task;

namespace detail {

// The frame's result: a value, or nothing for Task<void>.
template <typename T>
class TaskResult : public PromiseBase {
public:
    template <typename U>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    T TakeValue() { return std::move(*_value); }

private:
    std::optional<T> _value;
};

template <>
class TaskResult<void> : public PromiseBase {
public:
    void return_void() {}
    void TakeValue() {}
};

// A routine's promise. Member coroutines of a Component (the object parameter comes first) are bound
// to that component from their first instruction on.
template <typename T>
class TaskPromise : public TaskResult<T> {
public:
    TaskPromise() = default;
    // A lambda's closure type is still incomplete here; the sizeof test keeps it out of derived_from.
    template <typename Self, typename... Args>
    requires(requires { sizeof(Self); } &&
             std::derived_from<std::remove_cvref_t<Self>, Component>) explicit TaskPromise(Self& self,
                                                                                           Args&... /*args*/)
        : _owner(const_cast<Component*>(static_cast<const Component*>(&self))) {}

    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }

private:
    Component* _owner = nullptr;
};

// `co_await task`: resumes the parent when the task finishes (at once when it already has). It keeps
// the task's frame, not the Task object, so the Task may move while it is awaited.
template <typename T>
class TaskAwaiter : public TaskAwaiterBase {
public:
    explicit TaskAwaiter(Task<T>& task) : _task(&task) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;

    // An empty task (moved from, forgotten) does not suspend and throws OperationCanceledException.
    bool await_ready() noexcept {
        PromiseBase* promise = _task->_promise;
        if (promise && !promise->finished) return false;
        child = promise;
        childDone = true;
        return true;
    }
    void await_suspend(std::coroutine_handle<> parent) noexcept {
        PromiseBase* promise = _task->_promise;
        assert(!promise->awaiter && "a task is awaited by one routine at a time");
        handle = parent;
        child = promise;
        scheduler = promise->scheduler;
        promise->awaiter = this;
    }
    T await_resume() {
        if (canceled || !child) throw OperationCanceledException();
        auto& promise = static_cast<TaskPromise<T>&>(*child);
        if (promise.exception) std::rethrow_exception(promise.exception);
        return promise.TakeValue();
    }

private:
    Task<T>* _task;  // read only until the parent suspends
};

}  // namespace detail

// A routine: starts at once and runs synchronously until its first suspension; the frame loop resumes it.
// Move-only. Destroying a Task whose routine has not finished destroys the routine's frame (its locals
// are destroyed, it is never resumed); call Forget() to let it run on its own instead.
template <typename T>
class [[nodiscard]] Task : public detail::TaskBase {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;

    // The routine dies with `owner`: it is destroyed, never resumed, when the component is destroyed.
    Task& BindTo(Component* owner) & {
        Bind(owner);
        return *this;
    }
    Task&& BindTo(Component* owner) && {
        Bind(owner);
        return std::move(*this);
    }

    // Yields the result or rethrows the routine's exception; OperationCanceledException when the routine
    // was destroyed unfinished. A result is moved out: await a task once.
    detail::TaskAwaiter<T> operator co_await() & { return detail::TaskAwaiter<T>(*this); }
    detail::TaskAwaiter<T> operator co_await() && { return detail::TaskAwaiter<T>(*this); }

private:
    friend class detail::TaskPromise<T>;
    friend class detail::TaskAwaiter<T>;
    explicit Task(detail::PromiseBase* promise) : TaskBase(promise) {}
};

template <typename T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    this->Attach(std::coroutine_handle<TaskPromise>::from_promise(*this), _owner);
    return Task<T>(this);
}

}  // namespace gf
