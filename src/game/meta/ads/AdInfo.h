// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace gf {

// What the ad SDK tells about an advert with each callback.
struct AdInfo {
    // The SDK's format name ("INTER", "REWARDED").
    std::string format;
    // US dollars earned by this impression.
    double revenue = 0.0;
    std::string networkName;
    std::string adUnitId;
};

}  // namespace gf
