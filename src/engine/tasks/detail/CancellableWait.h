// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/detail/WaitNode.h"

namespace gf {
class TaskScheduler;
}

namespace gf::detail {

// The scheduler of the running engine (asserts there is one).
TaskScheduler& CurrentScheduler();

// A frame-loop wait that a cancellation token can end early.
class CancellableWait : public WaitNode {
public:
    explicit CancellableWait(CancellationToken token) : _token(std::move(token)) {}
    CancellableWait(const CancellableWait&) = delete;
    CancellableWait& operator=(const CancellableWait&) = delete;

protected:
    bool CanceledAlready() const { return _token.IsCancellationRequested(); }
    // Call once parked: cancellation moves the wait to the scheduler's next tick.
    void WatchToken(TaskScheduler& scheduler);
    void ThrowIfCanceled() const;

private:
    CancellationToken _token;
    CancellationRegistration _registration;
};

}  // namespace gf::detail
