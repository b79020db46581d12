// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace gf {

// The player's progress in the main event.
struct EventProgressData {
    static constexpr std::string_view kTypeName = "EventProgressData";

    int eventID = 0;
    int curStep = 0;
    // In Unix seconds; 0 means not started, and the expiry check in ConfigStore skips values below
    // 1.
    int64_t eventStartUnixTime = 0;
    int eventProgressCount = 0;
    bool allCompleted = false;

    template <class V>
    void Fields(V& v) {
        // The quoted names are the keys the visitor sees, so they can stay the same when a C++
        // member is renamed.
        v("eventID", eventID);
        v("curStep", curStep);
        v("eventStartUnixTime", eventStartUnixTime);
        v("eventProgressCount", eventProgressCount);
        v("allCompleted", allCompleted);
    }

    bool operator==(const EventProgressData&) const = default;
};

}  // namespace gf
