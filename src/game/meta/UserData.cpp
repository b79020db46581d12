// SPDX-License-Identifier: MIT
#include "game/meta/UserData.h"

#include "engine/core/Time.h"

namespace gf {

// Creates the event progress record on first use and returns a reference into the optional, valid
// until eventProgress is reset; later calls keep the first start time.
EventProgressData& UserData::GetEventProgressData() {
    if (!eventProgress) {
        eventProgress.emplace();
        eventProgress->eventStartUnixTime = Time::UnixSeconds();
    }
    return *eventProgress;
}

}  // namespace gf
