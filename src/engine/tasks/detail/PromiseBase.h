// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/detail/FramePool.h"
#include "engine/tasks/detail/IntrusiveList.h"

#include <coroutine>
#include <cstddef>
#include <exception>

namespace gf {
class Component;
class TaskScheduler;
}  // namespace gf

namespace gf::detail {

class PromiseBase;
class TaskAwaiterBase;
class TaskBase;

// Links a frame into one scheduler list (all live frames, or one owner's frames).
struct PromiseLink : ListNode {
    PromiseBase* promise = nullptr;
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

    // Frames come from the frame pool (the promise's own allocation functions are the ones the
    // coroutine uses).
    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Free(frame, size); }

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

// Logs what escaped a forgotten routine; a cancellation is not an error and logs nothing.
void LogEscapedException(const std::exception_ptr& exception);

// Final suspension: hands control to the awaiting parent (symmetric transfer) or frees a forgotten frame.
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> frame) noexcept {
        return frame.promise().OnFinished();
    }
    void await_resume() noexcept {}
};

}  // namespace gf::detail
