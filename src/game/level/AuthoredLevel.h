// SPDX-License-Identifier: MIT
#pragma once

#include "game/data/BoardData.h"

#include <optional>
#include <vector>

namespace gf {

// A level as a designer lays it out, before it becomes a level record: the lists are kept as given, so
// that their lengths can be checked against each other.
struct AuthoredLevel {
    std::vector<BoardData> boards;
    std::vector<int> goalIds;
    // An empty entry asks for every goal item the boards hold.
    std::vector<std::optional<int>> goalCounts;
    std::vector<int> fillerIds;
    // How often each filler id is listed in the level: an id listed twice falls twice as often.
    std::vector<int> fillerCounts;
    int moveCount = 0;
    int backgroundID = 0;
    float difficulty = 1.f;
};

}  // namespace gf
