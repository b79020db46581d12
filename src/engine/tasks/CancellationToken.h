// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/CancellationRegistration.h"
#include "engine/tasks/detail/CancellationState.h"

#include <functional>
#include <memory>

namespace gf {

// Lets a wait or a routine see that its CancellationTokenSource asked it to stop. A default token
// is never cancelled. Main thread only.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    bool IsCancellationRequested() const { return _state && _state->canceled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    // Throws OperationCanceledException once cancellation was asked for.
    void ThrowIfCancellationRequested() const;
    // Runs `callback` at Cancel(), or at once when cancellation was already asked for.
    CancellationRegistration Register(std::function<void()> callback) const;

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace gf
