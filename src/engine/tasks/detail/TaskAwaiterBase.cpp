// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/TaskAwaiterBase.h"

#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/detail/PromiseBase.h"

#include <cassert>

namespace gf::detail {

// Cuts the link between a parent and the frame it awaits, whichever goes first: a dying awaiter
// clears the child's pointer to it, and a dying child queues the parent as cancelled.
TaskAwaiterBase::~TaskAwaiterBase() {
    if (child && !childDone && child->awaiter == this) child->awaiter = nullptr;
}

void TaskAwaiterBase::OnChildGone() {
    child = nullptr;
    canceled = true;
    assert(scheduler && "a task awaited inside an engine has a scheduler");
    if (scheduler) scheduler->MakeReady(*this);
}

}  // namespace gf::detail
