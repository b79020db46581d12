// SPDX-License-Identifier: MIT
#include "game/meta/TimeFormat.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace gf {

// Formats second counts as zero-padded clock text, raising negative counts to 0 before dividing so
// that no field carries a minus sign.
std::string TimeFormat::TimeOfDay(int64_t seconds) {
    const int64_t s = std::max<int64_t>(seconds, 0) % 86400;
    // 3725 s gives 3725 / 3600 = 1, 62 % 60 = 2 and 5, so "01:02:05".
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

std::string TimeFormat::MinutesSeconds(int64_t seconds) {
    const int64_t s = std::max<int64_t>(seconds, 0);
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

}  // namespace gf
