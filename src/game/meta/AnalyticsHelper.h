// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gf {

// The analytics front used by the game's code. Until the analytics service is wired in it keeps
// every event in memory (for tests and the debug log) and writes it to the log.
class AnalyticsHelper {
public:
    struct Event {
        std::string name;
        std::string label;
        bool operator==(const Event&) const = default;
    };

    static void sendEvent(std::string_view name, std::string_view label);
    // The app's version code and the analytics bucket; off the device 1 and 0.
    static int getAndroidAppVersion() { return 1; }
    static int getBucketId() { return 0; }

    static const std::vector<Event>& RecordedEvents() { return _events; }
    static void ClearRecordedEvents() { _events.clear(); }

private:
    static inline std::vector<Event> _events;
};

}  // namespace gf
