// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/turn/MatchData.h"

#include <cstddef>
#include <vector>

namespace gf {

class Board;

// Turns found matches into effects: a plain line runs its items' match reactions; a booster shape first draws
// its items onto the origin cell, then removes them and asks for the booster there. Items next to the match
// that nearby matches can hit are hit.
class MatchHandler {
public:
    // Longest step an item takes towards the origin cell per fixed step (world units).
    static constexpr float kConvergeStep = 0.09f;
    // Items this close to the origin cell count as gathered.
    static constexpr float kGatheredDistance = 0.05f;

    explicit MatchHandler(Board* board);
    ~MatchHandler();
    MatchHandler(const MatchHandler&) = delete;
    MatchHandler& operator=(const MatchHandler&) = delete;

    void TearDown();

    void AddMatchToHandle(const MatchData& matchData);
    // True while unfinished matches remain.
    bool HandleMatches();

private:
    void ResolvePlainMatch(const MatchData& match);
    // True once every item of the match is gathered on the origin cell.
    bool Converge(MatchData& match);
    void HitNeighbours(Vector2Int cell);
    void BroadcastMainEventGoalMatch(const MatchData& match);

    // Copies a match into the first spare record past `count` (its cell list keeps its storage).
    static void Keep(std::vector<MatchData>& records, size_t& count, const MatchData& match);

    Board* _board;
    // The first `_matchCount` records are the unfinished matches, oldest first; the records past them are
    // spares kept for their storage, so a busy board reuses them instead of allocating.
    std::vector<MatchData> _matchesToHandle;
    size_t _matchCount = 0;
    // Matches found while this step's are being handled: they wait for the next step.
    std::vector<MatchData> _matchesFoundWhileHandling;
    size_t _foundCount = 0;
    bool _handling = false;
    bool _isDisabled = false;
    bool _subscribed = false;
};

}  // namespace gf
