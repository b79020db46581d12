// SPDX-License-Identifier: MIT
#include "engine/tasks/Tasks.h"

#include "engine/tasks/TaskCompletionSource.h"

#include <exception>

namespace gf {

// Turns several tasks, or the end of a tween, into one awaitable routine; WhenAll holds the first
// failure until the loop has awaited the rest.
Task<void> Tasks::WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

Task<bool> Tasks::WaitForTween(Tween tween) {
    if (!tween.IsActive()) co_return tween.IsComplete();
    TaskCompletionSource<bool> ended;
    // The listener keeps its own copy of the source, so it does not refer to this routine's frame,
    // which may be destroyed before the tween ends.
    tween.AddEndListener([ended](bool completed) mutable { ended.TrySetResult(completed); });
    co_return co_await ended;
}

}  // namespace gf
