// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/detail/IntrusiveList.h"
#include "engine/tasks/detail/WaitNode.h"

#include <coroutine>
#include <exception>

namespace gf {
class Component;
class TaskScheduler;
}  // namespace gf

namespace gf::detail {

class PromiseBase;
class TaskBase;

// Links a frame into one scheduler list (all live frames, or one owner's frames).
struct PromiseLink : ListNode {
    PromiseBase* promise = nullptr;
};

// The parent side of `co_await task`: parked in the scheduler only when the awaited frame is destroyed
// unfinished, so the parent resumes with OperationCanceledException at the next tick.
class TaskAwaiterBase : public WaitNode {
public:
    TaskAwaiterBase() = default;
    ~TaskAwaiterBase() override;

    // The awaited frame is going away without finishing.
    void OnChildGone();

    PromiseBase* child = nullptr;
    TaskScheduler* scheduler = nullptr;
};

// Everything a Task frame knows that does not depend on its result type.
class PromiseBase {
public:
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();

    // Registers the frame with the running engine's scheduler, bound to `owner` when given.
    void Attach(std::coroutine_handle<> frame, Component* owner);
    // At final suspension: returns the frame to run next (the awaiting parent, or none).
    std::coroutine_handle<> OnFinished() noexcept;
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    std::coroutine_handle<> self;
    TaskScheduler* scheduler = nullptr;
    TaskBase* holder = nullptr;          // the Task object owning the frame; null once forgotten
    TaskAwaiterBase* awaiter = nullptr;  // the parent awaiting this frame, if any
    std::exception_ptr exception;
    bool detached = false;  // forgotten: the frame frees itself when it finishes
    bool finished = false;
    PromiseLink frameLink;  // in the scheduler's live frames until finished
    PromiseLink ownerLink;  // in the owner component's frames while bound and unfinished
};

// Final suspension: hands control to the awaiting parent (symmetric transfer) or frees a forgotten frame.
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> frame) noexcept {
        return frame.promise().OnFinished();
    }
    void await_resume() noexcept {}
};

// Owns a frame: move-only; the non-template half of Task<T>.
class TaskBase {
public:
    TaskBase(TaskBase&& other) noexcept;
    TaskBase& operator=(TaskBase&& other) noexcept;
    ~TaskBase() { Reset(); }

    // Finished, failed, cancelled, or destroyed with its owner. False for a forgotten or moved-from task.
    bool IsCompleted() const { return _killed || (_promise && _promise->finished); }
    // The frame was destroyed unfinished (its owner died, or the scheduler shut down).
    bool IsCanceled() const { return _killed; }
    bool valid() const { return _promise != nullptr || _killed; }

    // Lets the routine run on its own; an exception escaping it is logged as an error.
    void Forget();
    // From now on the routine dies with `owner` (nothing happens for a finished routine or a null owner).
    void Bind(Component* owner);

protected:
    TaskBase() = default;
    explicit TaskBase(PromiseBase* promise) : _promise(promise) { promise->holder = this; }
    // Destroys the frame (running or not) and leaves the task empty.
    void Reset();

    PromiseBase* _promise = nullptr;
    bool _killed = false;

private:
    friend class gf::TaskScheduler;
};

}  // namespace gf::detail
