// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

// The members of the main event definition that the save store itself needs (version rule and
// expiry); the whole definition is kept as JSON for the event code.
struct MainEventInfo {
    int64_t file_version = 0;
    int64_t eventDuration = 0;

    template <class V>
    void Fields(V& v) {
        v("file_version", file_version);
        v("eventDuration", eventDuration);
    }
};

}  // namespace gf
