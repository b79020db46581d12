// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// The shape of a found match. The booster shapes equal the ids of the boosters they create.
enum class MatchType {
    TNT = 100,
    HorizontalRocket = 101,
    VerticalRocket = 102,
    LightBall = 103,
    Missile = 104,
    Normal = 105,
    Merge = 106,
    None = 107,
};

}  // namespace gf
