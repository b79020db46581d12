// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/detail/PromiseBase.h"

namespace gf {
class Component;
class TaskScheduler;
}  // namespace gf

namespace gf::detail {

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
