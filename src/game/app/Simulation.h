// SPDX-License-Identifier: MIT
#pragma once

#include "game/data/LevelData.h"

#include <optional>
#include <string>

namespace gf {

class PlaySession;

// A bot that plays levels through the real input path, for balancing and for soak tests.
class Simulation {
public:
    // Hint: the hint search's move, a booster tap when the hint only offers a plain match, else a random
    // swap. Random: any legal swap. Greedy: the move that clears the most goal items at once.
    enum class Policy { Hint, Random, Greedy };

    struct LevelStats {
        int plays = 0;
        int wins = 0;
        long long movesLeftOnWins = 0;
        // Goal items missing at the end of the plays not won.
        long long goalsLeftOnLosses = 0;
        // Plays that ended on a board no move could be made on (BotMoves::AnyMovePossible): neither won
        // nor lost.
        int noMovePossible = 0;
        long long boostersCreated = 0;
        long long mergesMade = 0;
        double simulatedSeconds = 0.0;
    };

    // Plays the level once; with `check` the board's invariants are checked after every move and the
    // first violation is returned in `violation` (the play stops there).
    static LevelStats PlayOnce(const LevelData& level, int levelNumber, uint32_t seed, Policy policy,
                               bool check, std::optional<std::string>& violation);

    static Policy ParsePolicy(const std::string& name);

    // An empty string when the settled board keeps every rule; otherwise what is wrong and where.
    static std::string CheckInvariants(const PlaySession& session);
};

}  // namespace gf
