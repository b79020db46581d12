// SPDX-License-Identifier: MIT
#pragma once

#include "game/level/LevelRating.h"

#include <string>
#include <vector>

namespace gf {

// The win rates of `level rate` by level as an SVG line chart (hint and greedy bot, the 30 % floor).
class LevelRatingPlot {
public:
    static std::string Svg(const std::vector<LevelRating::Figures>& levels);
};

}  // namespace gf
