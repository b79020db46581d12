// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace gf {

// One pre-level booster in the player's inventory, with its time-limited unlimited use.
struct BoosterData {
    static constexpr std::string_view kTypeName = "BoosterData";

    int boosterAmount = 0;
    bool isUnlimited = false;
    int64_t unlimitedStartTime = 0;  // Unix seconds
    int64_t unlimitedDuration = 0;   // seconds

    template <class V>
    void Fields(V& v) {
        v("boosterAmount", boosterAmount);
        v("isUnlimited", isUnlimited);
        v("unlimitedStartTime", unlimitedStartTime);
        v("unlimitedDuration", unlimitedDuration);
    }

    bool operator==(const BoosterData&) const = default;
};

}  // namespace gf
