// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// Coins paid for a completed level.
struct Reward {
    int baseCoin = 20;
    int moveCoin = 4;

    template <class V>
    void Fields(V& v) {
        v("baseCoin", baseCoin);
        v("moveCoin", moveCoin);
    }
    bool operator==(const Reward&) const = default;
};

}  // namespace gf
