// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/board/MatchType.h"

#include <vector>

namespace gf {

// A found match, handed from detection to resolution: its cells (the origin cell first), shape and id.
struct MatchData {
    std::vector<Vector2Int> Matches;
    gf::MatchType MatchType = gf::MatchType::None;
    int matchID = -1;
    bool IsInitialized = false;
};

}  // namespace gf
