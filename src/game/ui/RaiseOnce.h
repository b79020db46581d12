// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>

namespace gf {

// Raises a close event once and drops its listener (a panel is shown anew with new listeners).
inline void RaiseOnce(std::function<void()>& event) {
    auto listener = std::move(event);
    event = nullptr;
    if (listener) listener();
}

}  // namespace gf
