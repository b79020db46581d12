// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/app/PlaySession.h"

#include <cstdint>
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
    // Marks of a cell in the current rating.
    enum Mark : uint8_t { kHit = 1, kNear = 2, kFired = 4 };

    // What every rating reads off the unchanged board, found once.
    void Prepare();
    Move RateSwap(Vector2Int dragged, PlaySession::Direction direction);
    Move RateTap(Vector2Int cell);
    void Hit(Vector2Int cell);
    // Cells beside a matched one, which near-match damage reaches.
    void HitAround(Vector2Int cell);
    void HitRect(Vector2Int centre, int halfWidth, int halfHeight);
    void HitRow(int y);
    void HitColumn(int x);
    void HitColour(int colour);
    // Fires the booster `id` at `cell`; `colour` is what a light ball was swapped with (-1: its own choice).
    void FireBooster(int id, Vector2Int cell, int colour);
    void Merge(int first, int second, Vector2Int at);
    // Boosters standing in reached cells go off too.
    void ChainBoosters();
    // Scores the marked cells into `move` and clears them for the next rating.
    void Score(Move& move);
    void MarkCell(size_t index, Mark mark);
    // Up to `count` cells holding something a goal still needs, columns from the left.
    std::vector<Vector2Int> GoalCells(int count) const;
    int MostCommonColour() const;
    size_t IndexOf(Vector2Int cell) const;
    Vector2Int CellOf(size_t index) const;

    const Board& _board;
    MatchChecker& _checker;
    std::map<int, int> _remaining;

    // Scratch kept between ratings: a rating looks only at the cells it marks.
    std::vector<uint8_t> _marks;
    std::vector<size_t> _marked;
    std::vector<size_t> _boostersHit;
    std::vector<Vector2Int> _matched;
    // The goal ids in order, and their hits in the current rating.
    std::vector<int> _goalIds;
    std::vector<int> _hitsPerGoal;
    // Cells of each item id, the goal cells from the left and the light ball's own colour.
    std::map<int, std::vector<Vector2Int>> _cellsOfId;
    std::vector<Vector2Int> _goalCells;
    int _mostCommonColour = 0;
};

}  // namespace gf
