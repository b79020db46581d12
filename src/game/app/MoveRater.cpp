// SPDX-License-Identifier: MIT
#include "game/app/MoveRater.h"

#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemIds.h"
#include "game/turn/MatchChecker.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace gf {
namespace {

bool IsRocket(int id) { return id == ItemIds::kHorizontalRocket || id == ItemIds::kVerticalRocket; }

// Reads the match type's number as an item id, so it holds only while the booster values of
// MatchType equal the matching ItemIds.
bool IsBoosterShape(MatchType type) { return ItemIds::IsBooster(static_cast<int>(type)); }

// Random boosters of a light-ball merge and the three missiles of a missile pair.
constexpr int kMissilesOfAPair = 3;

}  // namespace

// std::tie lets a later field decide only when the earlier ones are equal: 3 goal hits without a
// booster beat 2 with one. Two moves equal in all three fields are not better than each other.
bool MoveRater::Move::BetterThan(const Move& other) const {
    return std::tie(goalHits, makesBooster, cellsReached) >
           std::tie(other.goalHits, other.makesBooster, other.cellsReached);
}

// Board and checker are kept by reference and must outlive the rater.
MoveRater::MoveRater(const Board& board, MatchChecker& checker, std::map<int, int> remainingGoals)
    : _board(board), _checker(checker), _remaining(std::move(remainingGoals)) {}

// Prepare runs on every call, so the caches follow a board that changed since the last one; the
// remaining goals stay as given to the constructor.
std::vector<MoveRater::Move> MoveRater::Moves() {
    Prepare();
    std::vector<Move> moves;
    for (int x = 0; x < _board.Width(); ++x) {
        for (int y = 0; y < _board.Height(); ++y) {
            const IBoardItem* item = _board.Cells.At(x, y).BoardItem();
            if (!item) continue;
            if (item->IsBooster()) moves.push_back(RateTap({x, y}));
            if (!HelperMethods::IsSwappableAt(_board, {x, y})) continue;
            // Right and Up are enough. The pair (2,3)-(3,3) is rated from (2,3) going right, so
            // looking left from (3,3) would list it twice.
            for (const auto direction : {PlaySession::Direction::Right, PlaySession::Direction::Up}) {
                if (!HelperMethods::IsSwappableAt(_board, Vector2Int{x, y} + PlaySession::StepOf(direction)))
                    continue;
                Move move = RateSwap({x, y}, direction);
                // A swap that changes nothing slides back and spends nothing: not a move worth making.
                if (move.cellsReached > 0) moves.push_back(move);
            }
        }
    }
    return moves;
}

void MoveRater::Prepare() {
    _marks.assign(static_cast<size_t>(_board.Width() * _board.Height()), 0);
    _marked.clear();
    _boostersHit.clear();
    _goalIds.clear();
    // The map iterates in key order, so _goalIds comes out sorted, which the binary search in
    // Score needs. _hitsPerGoal runs parallel to it.
    for (const auto& [id, amount] : _remaining) _goalIds.push_back(id);
    _hitsPerGoal.assign(_goalIds.size(), 0);
    _cellsOfId.clear();
    for (int x = 0; x < _board.Width(); ++x) {
        for (int y = 0; y < _board.Height(); ++y) {
            if (const IBoardItem* item = _board.Cells.At(x, y).BoardItem())
                _cellsOfId[item->ItemID()].push_back({x, y});
        }
    }
    _goalCells = GoalCells(kMissilesOfAPair);
    _mostCommonColour = MostCommonColour();
}

// Reads the board as it stands before the swap. Both cells must hold an item, since both are
// dereferenced unchecked; Moves passes only pairs that IsSwappableAt accepted.
MoveRater::Move MoveRater::RateSwap(Vector2Int dragged, PlaySession::Direction direction) {
    Move move;
    move.cell = dragged;
    move.direction = direction;
    const Vector2Int onto = dragged + PlaySession::StepOf(direction);
    const IBoardItem* a = HelperMethods::GetItem(_board, dragged);
    const IBoardItem* b = HelperMethods::GetItem(_board, onto);
    if (a->IsBooster() && b->IsBooster()) {
        move.makesBooster = true;
        Hit(dragged);
        Merge(a->ItemID(), b->ItemID(), onto);
    } else if (a->IsBooster() || b->IsBooster()) {
        // The booster fires where it lands; a light ball clears the colour it was swapped with.
        const IBoardItem* booster = a->IsBooster() ? a : b;
        const IBoardItem* partner = a->IsBooster() ? b : a;
        // The landing cell is the one the booster did not start in. Dragging (3,4) right fires a
        // dragged booster at (4,4), but a booster waiting at (4,4) fires at (3,4).
        const Vector2Int at = a->IsBooster() ? onto : dragged;
        FireBooster(booster->ItemID(), at, partner->ItemID());
    } else {
        // Each item is tried in the other's cell, because either one or both can match. _matched
        // is read before the second TrySwap gets the same vector, and a cell found twice is still
        // marked once.
        for (const auto& [cell, from] : {std::pair{onto, dragged}, std::pair{dragged, onto}}) {
            const MatchType type = _checker.TrySwap(cell, from, _matched);
            if (type == MatchType::None) continue;
            move.makesBooster = move.makesBooster || IsBoosterShape(type);
            for (const Vector2Int matched : _matched) {
                Hit(matched);
                HitAround(matched);
            }
        }
    }
    ChainBoosters();
    Score(move);
    return move;
}

// The cell must hold a booster. A tap has no swap partner, so kNone is passed and a light ball
// falls back on the most common colour.
MoveRater::Move MoveRater::RateTap(Vector2Int cell) {
    Move move;
    move.isTap = true;
    move.cell = cell;
    FireBooster(_board.Cells.At(cell.x, cell.y).BoardItem()->ItemID(), cell, ItemIds::kNone);
    ChainBoosters();
    Score(move);
    return move;
}

// Row by row, with CellOf as the inverse: on a board 9 wide, (2,3) becomes 3 * 9 + 2 = 29, and 29
// gives back 29 % 9 = 2 and 29 / 9 = 3.
size_t MoveRater::IndexOf(Vector2Int cell) const {
    return static_cast<size_t>(cell.y * _board.Width() + cell.x);
}

Vector2Int MoveRater::CellOf(size_t index) const {
    const int at = static_cast<int>(index);
    return {at % _board.Width(), at / _board.Width()};
}

// A cell joins _marked only with its first kHit or kNear, so Score visits it once even if it lies
// beside one match and is hit later.
void MoveRater::MarkCell(size_t index, Mark mark) {
    uint8_t& marks = _marks[index];
    if ((marks & (kHit | kNear)) == 0) _marked.push_back(index);
    marks |= mark;
}

// Cells off the board are ignored, so callers may pass neighbours of an edge cell. Stopping at an
// existing kHit queues a booster only once, which also ends chains of boosters that reach each
// other. A cell marked only kNear still gets through.
void MoveRater::Hit(Vector2Int cell) {
    if (!HelperMethods::IsInBoundaries(_board, cell)) return;
    const size_t index = IndexOf(cell);
    if (_marks[index] & kHit) return;
    MarkCell(index, kHit);
    const IBoardItem* item = _board.Cells.At(cell.x, cell.y).BoardItem();
    if (item && item->IsBooster()) _boostersHit.push_back(index);
}

// Near marks do not queue boosters: one standing beside a match is not set off by it.
void MoveRater::HitAround(Vector2Int cell) {
    for (const Vector2Int next : HelperMethods::GetFourDirections(cell)) {
        if (HelperMethods::IsInBoundaries(_board, next)) MarkCell(IndexOf(next), kNear);
    }
}

// Half sizes exclude the centre, so 2 spans five cells. The span is clipped at the edges: centre x
// = 1 with half width 2 covers columns 0 to 3.
void MoveRater::HitRect(Vector2Int centre, int halfWidth, int halfHeight) {
    const int left = std::max(0, centre.x - halfWidth);
    const int right = std::min(_board.Width() - 1, centre.x + halfWidth);
    const int bottom = std::max(0, centre.y - halfHeight);
    const int top = std::min(_board.Height() - 1, centre.y + halfHeight);
    for (int x = left; x <= right; ++x) {
        for (int y = bottom; y <= top; ++y) Hit({x, y});
    }
}

// The range check lets Merge ask for the rows around an edge cell; at.y = 0 with d = -1 simply
// does nothing.
void MoveRater::HitRow(int y) {
    if (y < 0 || y >= _board.Height()) return;
    for (int x = 0; x < _board.Width(); ++x) Hit({x, y});
}

void MoveRater::HitColumn(int x) {
    if (x < 0 || x >= _board.Width()) return;
    for (int y = 0; y < _board.Height(); ++y) Hit({x, y});
}

// Takes the id of whatever the light ball was swapped with, as _cellsOfId lists every board item
// and not just colours. An id that is absent hits nothing. Neighbours are marked near, as around a
// match.
void MoveRater::HitColour(int colour) {
    const auto found = _cellsOfId.find(colour);
    if (found == _cellsOfId.end()) return;
    for (const Vector2Int cell : found->second) {
        Hit(cell);
        HitAround(cell);
    }
}

// Only marks cells. Boosters it reaches wait in _boostersHit for ChainBoosters, so firing never
// recurses.
void MoveRater::FireBooster(int id, Vector2Int cell, int colour) {
    Hit(cell);
    switch (id) {
        case ItemIds::kTnt:
            HitRect(cell, 2, 2);
            break;
        case ItemIds::kHorizontalRocket:
            HitRow(cell.y);
            break;
        case ItemIds::kVerticalRocket:
            HitColumn(cell.x);
            break;
        case ItemIds::kLightBall:
            HitColour(colour == ItemIds::kNone ? _mostCommonColour : colour);
            break;
        case ItemIds::kMissile: {
            for (const Vector2Int next : HelperMethods::GetFourDirections(cell)) Hit(next);
            // The missile is taken to fly to the first goal cell. With no goal cell on the board
            // it reaches just its own cell and the four beside it.
            if (!_goalCells.empty()) Hit(_goalCells.front());
            break;
        }
        default:
            break;
    }
}

// Sorting the ids makes the result independent of which booster was dragged. The branches run in
// order, so a later one sees only pairs the earlier ones refused.
void MoveRater::Merge(int first, int second, Vector2Int at) {
    const int low = std::min(first, second);
    const int high = std::max(first, second);
    if (low == ItemIds::kTnt && high == ItemIds::kTnt) {
        // Half size 4 gives a 9 by 9 square, against 5 by 5 for a single one.
        HitRect(at, 4, 4);
    } else if (low == ItemIds::kTnt && IsRocket(high)) {
        for (int d = -1; d <= 1; ++d) {
            HitRow(at.y + d);
            HitColumn(at.x + d);
        }
    } else if (IsRocket(low) && IsRocket(high)) {
        HitRow(at.y);
        HitColumn(at.x);
    } else if (low == ItemIds::kLightBall || high == ItemIds::kLightBall) {
        // The pair clears the board; with another booster up to ten of those go off across it.
        HitRect(at, _board.Width(), _board.Height());
    } else if (low == ItemIds::kMissile && high == ItemIds::kMissile) {
        for (const Vector2Int target : _goalCells) Hit(target);
        for (const Vector2Int next : HelperMethods::GetFourDirections(at)) Hit(next);
    } else {
        // A missile carrying the other booster, fired at its target.
        const int carried = low == ItemIds::kMissile ? high : low;
        FireBooster(ItemIds::kMissile, at, ItemIds::kNone);
        if (!_goalCells.empty()) FireBooster(carried, _goalCells.front(), ItemIds::kNone);
    }
}

void MoveRater::ChainBoosters() {
    // Every booster in a hit cell goes off once, whatever order they go off in.
    while (!_boostersHit.empty()) {
        const size_t index = _boostersHit.back();
        _boostersHit.pop_back();
        if (_marks[index] & kFired) continue;
        _marks[index] |= kFired;
        const Vector2Int cell = CellOf(index);
        // The booster fires from the cell it stands in. The Hit at the start of FireBooster
        // returns at once here, since that cell is already marked.
        FireBooster(_board.Cells.At(cell.x, cell.y).BoardItem()->ItemID(), cell, ItemIds::kNone);
    }
}

void MoveRater::Score(Move& move) {
    auto count = [&](const IBoardItem* object) {
        if (!object) return;
        const auto goal = std::lower_bound(_goalIds.begin(), _goalIds.end(), object->ItemID());
        if (goal != _goalIds.end() && *goal == object->ItemID())
            ++_hitsPerGoal[static_cast<size_t>(goal - _goalIds.begin())];
    };
    for (const size_t index : _marked) {
        const bool hit = (_marks[index] & kHit) != 0;
        // Cleared before the cover check below; otherwise a covered cell would carry its marks
        // into the next rating.
        _marks[index] = 0;
        const Vector2Int at = CellOf(index);
        const Cell& cell = _board.Cells.At(at.x, at.y);
        if (cell.HasOverLayItem()) continue;  // the cover takes the hit
        const IBoardItem* item = cell.BoardItem();
        if (!hit) {
            // A near cell counts only its own item, never what lies under it, and does not raise
            // cellsReached.
            if (item && item->IsExplodeAbleByNearMatches()) count(item);
            continue;
        }
        ++move.cellsReached;
        count(item);
        // The layer underneath is hit too when the cell is empty or its item does not shield it,
        // so one cell can add two goal hits.
        if (!item || !item->IsProtectingUnderIt()) count(cell.UnderLayBoardItem());
    }
    _marked.clear();
    for (size_t goal = 0; goal < _goalIds.size(); ++goal) {
        // With 2 still needed, 5 hits add only 2. A remaining amount below zero is treated as
        // zero, so a finished goal cannot lower the score.
        move.goalHits += std::min(_hitsPerGoal[goal], std::max(0, _remaining.at(_goalIds[goal])));
        _hitsPerGoal[goal] = 0;
    }
}

// Scans each column from y = 0 upwards and stops at `count`. The inner break keeps a cell from
// being listed twice when both its item and its underlay are goals.
std::vector<Vector2Int> MoveRater::GoalCells(int count) const {
    std::vector<Vector2Int> cells;
    for (int x = 0; x < _board.Width() && static_cast<int>(cells.size()) < count; ++x) {
        for (int y = 0; y < _board.Height() && static_cast<int>(cells.size()) < count; ++y) {
            const Cell& cell = _board.Cells.At(x, y);
            for (const IBoardItem* object : {cell.BoardItem(), cell.UnderLayBoardItem()}) {
                const auto goal = object ? _remaining.find(object->ItemID()) : _remaining.end();
                if (goal != _remaining.end() && goal->second > 0) {
                    cells.push_back({x, y});
                    break;
                }
            }
        }
    }
    return cells;
}

int MoveRater::MostCommonColour() const {
    std::array<int, ItemIds::kLastColour + 1> counts{};
    for (const Cell& cell : _board.Cells.values()) {
        if (const IBoardItem* item = cell.BoardItem(); item && ItemIds::IsColour(item->ItemID()))
            ++counts[static_cast<size_t>(item->ItemID())];
    }
    // max_element returns the first maximum, so a tie goes to the lowest id and a board without
    // colour items gives 0.
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

}  // namespace gf
