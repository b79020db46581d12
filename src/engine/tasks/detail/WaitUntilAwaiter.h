// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/detail/CancellableWait.h"

#include <exception>
#include <functional>

namespace gf::detail {

// Tasks::WaitUntil: the predicate is asked at the co_await, then once per frame.
class WaitUntilAwaiter : public CancellableWait {
public:
    WaitUntilAwaiter(std::function<bool()> predicate, CancellationToken token)
        : CancellableWait(std::move(token)), _predicate(std::move(predicate)) {}

    bool await_ready();
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume() const;
    bool IsDue() override;

private:
    std::function<bool()> _predicate;
    std::exception_ptr _error;  // thrown by the predicate, rethrown at the co_await
};

}  // namespace gf::detail
