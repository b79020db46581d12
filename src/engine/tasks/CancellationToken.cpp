// SPDX-License-Identifier: MIT
#include "engine/tasks/CancellationToken.h"

#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Tasks.h"

#include <algorithm>

namespace gf {
namespace {

// Implements cancellation as a flag and a callback list in one state shared by sources and tokens.
// Register adds a callback under a fresh id, Unregister erases by that id, and CancelState sets
// the flag and runs what is left. CancelAfter reaches CancelState through a forgotten coroutine
// that waits first.
Task<void> CancelLater(std::weak_ptr<detail::CancellationState> state, int milliseconds, DelayTiming timing) {
    co_await Tasks::Delay(milliseconds, {}, timing);
    // If the sources and tokens are gone by now, the delay ends without effect.
    if (auto alive = state.lock()) detail::CancelState(*alive);
}

}  // namespace

void CancellationRegistration::Unregister() {
    if (auto state = _state.lock()) {
        std::erase_if(state->callbacks, [this](const auto& entry) { return entry.first == _id; });
    }
    _state.reset();
    _id = 0;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    if (_state->canceled) {
        callback();
        return {};
    }
    const int id = _state->nextId++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(_state, id);
}

void CancellationTokenSource::Cancel() {
    auto keep = _state;  // a callback may destroy this source
    detail::CancelState(*keep);
}

void detail::CancelState(CancellationState& state) {
    if (state.canceled) return;
    // Set before the callbacks run, so a callback that calls Cancel again returns at once instead
    // of draining the list from inside.
    state.canceled = true;
    // One at a time from the front: a callback may unregister (destroy) registrations not yet run.
    while (!state.callbacks.empty()) {
        // Moved out and erased before the call, because the callback may itself change the vector
        // it was stored in.
        auto callback = std::move(state.callbacks.front().second);
        state.callbacks.erase(state.callbacks.begin());
        callback();
    }
}

void CancellationTokenSource::CancelAfter(int milliseconds, DelayTiming timing) {
    if (_state->canceled) return;
    CancelLater(_state, milliseconds, timing).Forget();
}

}  // namespace gf
