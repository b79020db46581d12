// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gf {

// The analytics front used by the game's code. Until the analytics service is wired in it keeps
// the latest events in memory (for tests and the debug log) and writes them to the log.
class AnalyticsHelper {
public:
    // A named event parameter: a double, a 32- or 64-bit integer, or a text.
    struct Param {
        std::string name;
        std::variant<double, int32_t, int64_t, std::string> value;
        bool operator==(const Param&) const = default;
    };

    struct Event {
        std::string name;
        std::string label;
        // Meant for the publisher's analytics SDK alone, not for the analytics service.
        bool sdkOnly = false;
        // In the order given.
        std::vector<Param> params{};
        bool operator==(const Event&) const = default;
    };

    static void sendEvent(std::string_view name, std::string_view label);
    static void sendEvent(std::string_view name, std::string_view label, std::vector<Param> params);
    static void sendEventSdkOnly(std::string_view name, std::string_view label);
    // The publisher's user id; off the device 0.
    static int64_t getUserId() { return 0; }
    // The app's version code and the analytics bucket; off the device 1 and 0.
    static int getAndroidAppVersion() { return 1; }
    static int getBucketId() { return 0; }

    // The latest events, oldest first (at most kKeptEvents; the oldest half goes when full).
    static constexpr size_t kKeptEvents = 1024;
    static const std::vector<Event>& RecordedEvents() { return _events; }
    static void ClearRecordedEvents() { _events.clear(); }

private:
    static void Record(Event event);

    static inline std::vector<Event> _events;
};

}  // namespace gf
