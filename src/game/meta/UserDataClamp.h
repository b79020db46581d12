// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/UserData.h"

#include <string>

namespace gf {

// A loaded save is outside data: every number is pulled into the range the game handles before
// anything adds to it, so that no sum of a time and a duration can overflow.
class UserDataClamp {
public:
    static constexpr int kMaxAmount = 1'000'000'000;
    static constexpr int kMaxHearts = 1000;
    static constexpr int kMaxRefillSeconds = 24 * 3600;
    // The year 3000 in Unix seconds, and a hundred years.
    static constexpr int64_t kMaxUnixTime = 32'503'680'000;
    static constexpr int64_t kMaxDuration = int64_t{100} * 365 * 24 * 3600;

    // Clamps `data` in place, logging one line per field it changes, naming the file.
    static void Apply(UserData& data, const std::string& fileName);
};

}  // namespace gf
