// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/app/PlaySession.h"
#include "game/app/Simulation.h"

#include <optional>

namespace gf {

class Board;
class BoardManager;
class LevelManager;
class Random;

// The move a bot plays next on a settled board, shared by the balancing bot and the headless journey.
class BotMoves {
public:
    struct Move {
        // A tap on a booster; otherwise a swipe of `cell` towards `direction`.
        bool isTap = false;
        Vector2Int cell;
        PlaySession::Direction direction = PlaySession::Direction::Up;
    };

    // The policy's move, falling back to a random legal swap; none when the board offers no swap.
    // A swap that makes a match, or a booster to tap: anything that changes the board. A board without
    // one stays as it is for ever (a swap that matches nothing slides back).
    static bool AnyMovePossible(const Board& board, BoardManager& manager);

    static std::optional<Move> Choose(const Board& board, BoardManager& manager, const LevelManager& level,
                                      Simulation::Policy policy, Random& random);
};

}  // namespace gf
