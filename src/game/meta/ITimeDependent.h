// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

// A component that TimeManager ticks once per second while it is active.
class ITimeDependent {
public:
    virtual ~ITimeDependent() = default;
    // `currentTime`: the tick clock in Unix seconds; successive ticks differ by exactly 1.
    virtual void OnTimeUpdate(int64_t currentTime) = 0;
};

}  // namespace gf
