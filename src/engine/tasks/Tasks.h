// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/DelayTiming.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/detail/DelayAwaiter.h"
#include "engine/tasks/detail/NextFixedStepAwaiter.h"
#include "engine/tasks/detail/NextFrameAwaiter.h"
#include "engine/tasks/detail/WaitUntilAwaiter.h"
#include "engine/tween/Tween.h"

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace gf {

class Component;

// The waits a routine can co_await, and helpers to start and combine routines. See docs/tasks.md for
// when each wait resumes within a frame.
class Tasks {
public:
    // Resumes at the task tick (after Update) of the frame in which the time counted since the frame of
    // the co_await reaches `milliseconds`; 0 resumes next frame. GameTime counts scaled frame time,
    // Realtime unscaled. A cancelled token ends the wait with OperationCanceledException at the next tick.
    static detail::DelayAwaiter Delay(int milliseconds, CancellationToken token = {},
                                      DelayTiming timing = DelayTiming::GameTime) {
        return detail::DelayAwaiter(milliseconds, std::move(token), timing);
    }
    // Resumes at the task tick of the next frame.
    static detail::NextFrameAwaiter NextFrame() { return {}; }
    // Resumes at the task tick of the next fixed step (after its FixedUpdate hooks).
    static detail::NextFixedStepAwaiter NextFixedStep() { return {}; }
    // Does not suspend when `predicate` holds already; otherwise asks it at every frame's task tick.
    static detail::WaitUntilAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
        return detail::WaitUntilAwaiter(std::move(predicate), std::move(token));
    }

    // Finishes when the tween ends: true when it completed, false when it was killed. A tween that has
    // already ended gives IsComplete() at once.
    static Task<bool> WaitForTween(Tween tween);

    // Finishes when every task has finished; then rethrows the exception of the first failed task in
    // argument order.
    static Task<void> WhenAll(std::vector<Task<void>> tasks);
    // The tasks live in the routine's frame (from the frame pool), so a swap's pair of moves does not
    // reach the heap.
    template <typename... Ts>
    static Task<void> WhenAll(Task<Ts>... tasks) {
        std::exception_ptr first;
        (co_await Settle(tasks, first), ...);
        if (first) std::rethrow_exception(first);
    }

    // Starts `routine()` bound to `owner` and keeps the callable (and so a lambda's captures) alive
    // for as long as the routine runs.
    template <typename F>
    static auto Run(Component* owner, F routine) -> std::invoke_result_t<F&> {
        auto task = Keep(std::move(routine));
        task.BindTo(owner);
        return task;
    }

private:
    // Waits for `task`, keeping the first failure of a WhenAll in `first`.
    template <typename T>
    static Task<void> Settle(Task<T>& task, std::exception_ptr& first) {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }

    template <typename F>
    static auto Keep(F routine) -> std::invoke_result_t<F&> {
        auto inner = routine();
        co_return co_await inner;
    }
};

}  // namespace gf
