// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/DelayTiming.h"
#include "engine/tasks/detail/CancellationState.h"

#include <memory>

namespace gf {

// Hands out tokens and cancels them. Copies share one state (a handle, like the tokens).
class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->canceled; }
    // Runs the registered callbacks once, in registration order; later calls do nothing.
    void Cancel();
    // Cancels from the frame loop once the delay has passed (see Tasks::Delay for when that is).
    void CancelAfter(int milliseconds, DelayTiming timing = DelayTiming::GameTime);

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace gf
