// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/ConfigLimits.h"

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
    template <class C>
    void Validate(C& check) const {
        check("file_version", file_version >= 0 && file_version <= kMaxFileVersion,
              "a version from 0 to 9007199254740991");
        check("eventDuration", eventDuration >= 0 && eventDuration <= kMaxEventDuration,
              "a duration from 0 to 315360000 seconds");
    }
};

}  // namespace gf
