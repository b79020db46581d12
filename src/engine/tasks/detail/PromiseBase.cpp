// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/PromiseBase.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/detail/TaskAwaiterBase.h"
#include "engine/tasks/detail/TaskBase.h"

#include <cassert>
#include <string>

namespace gf::detail {

// Covers the start and both ends of a routine's frame. Attach lists it with the scheduler; a
// routine that runs to its end goes through OnFinished, which resumes the awaiting parent or frees
// a forgotten frame. A frame destroyed before that tells its parent from the destructor instead.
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
    // Without a current engine the frame joins no list and scheduler stays null, so a later
    // TaskBase::Bind does nothing.
    if (Engine* engine = Engine::Current()) {
        scheduler = &engine->tasks();
        scheduler->AddFrame(*this);
        if (owner) scheduler->Bind(*this, owner);
    }
}

std::coroutine_handle<> PromiseBase::OnFinished() noexcept {
    finished = true;
    // Leaves both lists first, so the scheduler can no longer reach a finished frame through them.
    frameLink.Unlink();
    ownerLink.Unlink();
    if (detached) {
        if (exception) LogEscapedException(exception);
        // This destroys the promise itself, so no member may be touched afterwards.
        self.destroy();
        return std::noop_coroutine();
    }
    if (awaiter) {
        TaskAwaiterBase* parent = awaiter;
        awaiter = nullptr;
        parent->childDone = true;
        // The parent runs straight away, not at the next tick; the child's frame stays alive for
        // its result.
        return parent->handle;
    }
    return std::noop_coroutine();
}

}  // namespace gf::detail
