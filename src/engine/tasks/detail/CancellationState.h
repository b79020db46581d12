// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace gf::detail {

// What a CancellationTokenSource shares with its tokens and registrations.
struct CancellationState {
    bool canceled = false;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> callbacks;
};

// Marks the state cancelled and runs its callbacks once, in registration order.
void CancelState(CancellationState& state);

}  // namespace gf::detail
