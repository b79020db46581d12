// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/DelayTiming.h"
#include "engine/tasks/detail/CancellableWait.h"

#include <cstdint>

namespace gf::detail {

// Tasks::Delay: counts frame time after the frame in which it began.
class DelayAwaiter : public CancellableWait {
public:
    // Dividing by 1000.0 keeps the fraction: 250 ms becomes 0.25 s, where integer division would
    // give 0.
    DelayAwaiter(int milliseconds, CancellationToken token, DelayTiming timing)
        : CancellableWait(std::move(token)), _seconds(milliseconds / 1000.0), _timing(timing) {}

    // With a token cancelled beforehand the routine does not suspend, and await_resume throws at
    // once.
    bool await_ready() const { return CanceledAlready(); }
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume() const { ThrowIfCanceled(); }
    bool IsDue() override;
    double SecondsUntilDue() const override;

private:
    double _seconds;
    // Grows inside IsDue, so asking twice in one tick would count that frame's delta twice.
    double _elapsed = 0.0;
    int64_t _startFrame = 0;
    DelayTiming _timing;
};

}  // namespace gf::detail
