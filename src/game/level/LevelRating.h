// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/JsonFields.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace gf {

// How hard a level is, from the plays of the hint bot and the greedy bot: `level rate`.
class LevelRating {
public:
    struct Play {
        bool won = false;
        // Moves left at the end: 0 on a loss.
        int movesLeft = 0;
        // Goal items still missing at the end: 0 on a win.
        int goalsLeft = 0;
    };

    struct Figures {
        int level = 0;
        int plays = 0;
        double hintWinRate = 0.0;
        double greedyWinRate = 0.0;
        // Over the wins of both bots.
        double meanMovesLeft = 0.0;
        // Over the losses of both bots.
        double meanGoalsLeft = 0.0;
        // Plays a player needs per win on average (both bots together); none when nothing won.
        std::optional<double> attempts;
        // Moves left in the best 5 % of all plays: 0 means even those barely make it or fail.
        int best5MovesLeft = 0;

        template <class V>
        void Fields(V& v) {
            v("level", level);
            v("plays", plays);
            v("hintWinRate", hintWinRate);
            v("greedyWinRate", greedyWinRate);
            v("meanMovesLeft", meanMovesLeft);
            v("meanGoalsLeft", meanGoalsLeft);
            v("attempts", attempts);
            v("best5MovesLeft", best5MovesLeft);
        }
    };

    static Figures Rate(int level, const std::vector<Play>& hint, const std::vector<Play>& greedy);

    // One line per level for people.
    static std::string Line(const Figures& figures);
    // One object per level: level, hint_win_rate, greedy_win_rate (fractions), mean_moves_left,
    // mean_goals_left, attempts (null when never won), best5_moves_left.
    static nlohmann::ordered_json Json(const std::vector<Figures>& levels);
};

}  // namespace gf
