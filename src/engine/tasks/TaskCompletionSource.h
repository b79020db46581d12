// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/detail/IntrusiveList.h"

#include <cassert>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace gf {

namespace detail {

// The shared result of a TaskCompletionSource and the routines waiting for it.
template <typename T>
struct CompletionState {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Value> value;
    std::exception_ptr exception;
    bool done = false;
    IntrusiveList waiters;
};

// One routine waiting on a TaskCompletionSource; resumed inside SetResult/SetException/SetCanceled.
template <typename T>
class CompletionAwaiter : public ListNode {
public:
    explicit CompletionAwaiter(std::shared_ptr<CompletionState<T>> state) : _state(std::move(state)) {}
    CompletionAwaiter(const CompletionAwaiter&) = delete;
    CompletionAwaiter& operator=(const CompletionAwaiter&) = delete;
    // Unhook before the state (possibly held only by this awaiter) goes.
    ~CompletionAwaiter() { Unlink(); }

    bool await_ready() const noexcept { return _state->done; }
    void await_suspend(std::coroutine_handle<> frame) {
        handle = frame;
        _state->waiters.PushBack(*this);
    }
    T await_resume() const {
        if (_state->exception) std::rethrow_exception(_state->exception);
        if constexpr (!std::is_void_v<T>) return *_state->value;
    }

    std::coroutine_handle<> handle;

private:
    std::shared_ptr<CompletionState<T>> _state;
};

}  // namespace detail

// A result produced by a callback (tween finished, web request answered, job done) that routines
// co_await. Copies share one result. Completing it resumes the waiting routines at once, inside the
// Set call, in the order they began to wait. Main thread only.
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::CompletionState<T>>()) {}

    bool IsCompleted() const { return _state->done; }

    template <typename U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        if (_state->done) return false;
        _state->value.emplace(std::move(value));
        Complete();
        return true;
    }
    template <typename U = T>
    requires std::is_void_v<U>
    bool TrySetResult() {
        if (_state->done) return false;
        _state->value.emplace(true);
        Complete();
        return true;
    }
    bool TrySetException(std::exception_ptr exception) {
        assert(exception && "a completion source fails with an exception");
        if (_state->done) return false;
        _state->exception = std::move(exception);
        Complete();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

    // As the Try variants, but completing twice is a programming error (std::logic_error).
    template <typename U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) {
        if (!TrySetResult(std::move(value))) AlreadyCompleted();
    }
    template <typename U = T>
    requires std::is_void_v<U>
    void SetResult() {
        if (!TrySetResult()) AlreadyCompleted();
    }
    void SetException(std::exception_ptr exception) {
        if (!TrySetException(std::move(exception))) AlreadyCompleted();
    }
    void SetCanceled() {
        if (!TrySetCanceled()) AlreadyCompleted();
    }

    // Each waiter gets a copy of the result, or the exception rethrown.
    detail::CompletionAwaiter<T> operator co_await() const { return detail::CompletionAwaiter<T>(_state); }
    // A task finishing with the result (for WhenAll, or to hand on).
    Task<T> task() const { return Await(_state); }

private:
    static Task<T> Await(std::shared_ptr<detail::CompletionState<T>> state) {
        detail::CompletionAwaiter<T> waiter(std::move(state));
        co_return co_await waiter;
    }

    void Complete() {
        auto keep = _state;  // a resumed routine may destroy this source
        keep->done = true;
        while (auto* waiter = static_cast<detail::CompletionAwaiter<T>*>(keep->waiters.PopFront())) {
            waiter->handle.resume();
        }
    }
    [[noreturn]] static void AlreadyCompleted() {
        throw std::logic_error("TaskCompletionSource completed twice");
    }

    std::shared_ptr<detail::CompletionState<T>> _state;
};

}  // namespace gf
