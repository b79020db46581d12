// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/board/MatchType.h"
#include "game/turn/CellQueue.h"
#include "game/turn/Match.h"
#include "game/turn/MatchData.h"
#include "game/turn/SwapMatch.h"

#include <optional>
#include <vector>

namespace gf {

class Board;
class IBoardItem;

// Decides whether the item in a cell completes a match, its shape and its cells, and hands
// found matches on over the bus. Also searches the board for a move, for the hint.
class MatchChecker {
public:
    explicit MatchChecker(Board* board);
    // The most cells one match of the board can hold.
    static size_t MatchCapacity(const Board& board);
    ~MatchChecker();
    MatchChecker(const MatchChecker&) = delete;
    MatchChecker& operator=(const MatchChecker&) = delete;

    // Removes the bus subscription (when the board manager goes inactive).
    void TearDown();

    // Queues a settled cell once, however often it is reported before the next check.
    void AddItemToCheckForMatches(Vector2Int cell);
    // Checks the cells queued before this call; true when one of them matched.
    bool CheckForMatches();
    MatchType CheckMatch(Vector2Int cell, bool checkOnly);
    bool CheckMatch(Vector2Int cell) { return CheckMatch(cell, false) != MatchType::None; }

    // A swap that would match, preferring booster merges and booster shapes; `match` gets the
    // shape and the cells to outline.
    std::optional<SwapMatch> FindMatchableSwap(MatchData& match);

    int GetBoosterCount() const;
    // The cell has an underlay, or a neighbour holds an item that cannot be swapped.
    bool IsTargetCell(int x, int y) const;
    bool HasNonSwappableItem(int x, int y) const;
    // Exchanges the two cell objects themselves, to try a swap.
    void SwapItems(int x1, int y1, int x2, int y2);
    // What the item of `from` would match once moved into `cell` (the two exchanged), with the cells of that
    // match in `cells`; the board is left as it was. A failing check counts as no match and is logged.
    MatchType TrySwap(Vector2Int cell, Vector2Int from, std::vector<Vector2Int>& cells);

    size_t queuedCount() const { return _itemsToCheckForMatches.size(); }

private:
    // Cells of one line through a cell, both sides together, nearest first on each side.
    struct Line {
        std::vector<Match> slots;
        int count = 0;
    };

    bool Accepts(Vector2Int cell) const;
    // Walks from `from` in `step` while cells accept, appending to `line`.
    void Walk(Vector2Int from, Vector2Int step, Line& line) const;
    void FindExtension(const Line& neighbours, Vector2Int axis, Line& best);
    void Append(const Line& line, bool checkOnly);
    void Clear(Line& line) const;
    void SetMatching(Vector2Int cell, bool value);
    void OnItemMovementEnd(Vector2Int cell) { AddItemToCheckForMatches(cell); }

    Board* _board;
    Line _horizontalMatches;
    Line _verticalMatches;
    Line _horizontalExtensions;
    Line _verticalExtensions;
    Line arrayToCheckCopy;
    std::vector<Vector2Int> matches;
    MatchData _found;
    int _itemID = -1;
    CellQueue _itemsToCheckForMatches;
    bool _subscribed = false;
};

}  // namespace gf
