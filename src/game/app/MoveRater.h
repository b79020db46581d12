// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/app/PlaySession.h"

#include <map>
#include <vector>

namespace gf {

class Board;
class MatchChecker;

// Rates every move a player can make on a settled board by the goal items it would clear at once, read off
// the board without playing it: the cells a match, a fired booster (and the boosters it sets off) or a
// merge would reach. The greedy bot plays the best of them.
class MoveRater {
public:
    struct Move {
        bool isTap = false;
        Vector2Int cell;
        PlaySession::Direction direction = PlaySession::Direction::Up;
        // Goal items hit, each goal capped at what it still needs.
        int goalHits = 0;
        // A swap that makes a booster shape or merges boosters.
        bool makesBooster = false;
        int cellsReached = 0;

        // Ordered by goal hits, then boosters, then reach.
        bool BetterThan(const Move& other) const;
    };

    // `remainingGoals`: goal id -> what the level still needs.
    MoveRater(const Board& board, MatchChecker& checker, std::map<int, int> remainingGoals);

    // Every legal swap (each pair once) and every booster tap, rated.
    std::vector<Move> Moves();

private:
    // Cells hit directly and cells only reached by the near-match damage of a plain match.
    struct Reach {
        std::vector<bool> hit;
        std::vector<bool> near;
    };

    Move RateSwap(Vector2Int dragged, PlaySession::Direction direction);
    Move RateTap(Vector2Int cell);
    Reach EmptyReach() const;
    void Hit(Reach& reach, Vector2Int cell) const;
    void HitRect(Reach& reach, Vector2Int centre, int halfWidth, int halfHeight) const;
    void HitRow(Reach& reach, int y) const;
    void HitColumn(Reach& reach, int x) const;
    void HitColour(Reach& reach, int colour) const;
    // Fires the booster `id` at `cell`; `colour` is what a light ball was swapped with (-1: its own choice).
    void FireBooster(Reach& reach, int id, Vector2Int cell, int colour) const;
    void Merge(Reach& reach, int first, int second, Vector2Int at) const;
    // Boosters standing in reached cells go off too.
    void ChainBoosters(Reach& reach) const;
    void Score(const Reach& reach, Move& move) const;
    // Up to `count` cells holding something a goal still needs, columns from the left.
    std::vector<Vector2Int> GoalCells(int count) const;
    int MostCommonColour() const;
    size_t IndexOf(Vector2Int cell) const;

    const Board& _board;
    MatchChecker& _checker;
    std::map<int, int> _remaining;
};

}  // namespace gf
