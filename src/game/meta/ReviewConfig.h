// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// When the review prompt is offered.
struct ReviewConfig {
    int startLevel = 3;
    int interval = 3;
    int maxCount = 3;

    template <class V>
    void Fields(V& v) {
        v("startLevel", startLevel);
        v("interval", interval);
        v("maxCount", maxCount);
    }
    bool operator==(const ReviewConfig&) const = default;
};

}  // namespace gf
