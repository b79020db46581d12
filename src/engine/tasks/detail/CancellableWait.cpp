// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/CancellableWait.h"

#include "engine/core/Engine.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/TaskScheduler.h"

#include <cassert>

namespace gf::detail {

// Ties a parked wait to its cancellation token: the token's callback marks the wait and makes it
// ready, and the exception comes later, when the routine resumes.
TaskScheduler& CurrentScheduler() {
    Engine* engine = Engine::Current();
    assert(engine && "frame-loop waits need a running engine");
    return engine->tasks();
}

void CancellableWait::WatchToken(TaskScheduler& scheduler) {
    if (!_token.CanBeCanceled()) return;
    _registration = _token.Register([this, &scheduler] {
        canceled = true;
        scheduler.MakeReady(*this);
    });
}

void CancellableWait::ThrowIfCanceled() const {
    // The token is asked too, because a wait whose token was cancelled before the co_await never
    // parks and has no flag set.
    if (canceled || _token.IsCancellationRequested()) throw OperationCanceledException();
}

}  // namespace gf::detail
