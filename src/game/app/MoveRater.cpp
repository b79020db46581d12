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

bool IsBoosterShape(MatchType type) { return ItemIds::IsBooster(static_cast<int>(type)); }

// Random boosters of a light-ball merge and the three missiles of a missile pair.
constexpr int kMissilesOfAPair = 3;

}  // namespace

bool MoveRater::Move::BetterThan(const Move& other) const {
    return std::tie(goalHits, makesBooster, cellsReached) >
           std::tie(other.goalHits, other.makesBooster, other.cellsReached);
}

MoveRater::MoveRater(const Board& board, MatchChecker& checker, std::map<int, int> remainingGoals)
    : _board(board), _checker(checker), _remaining(std::move(remainingGoals)) {}

std::vector<MoveRater::Move> MoveRater::Moves() {
    std::vector<Move> moves;
    for (int x = 0; x < _board.Width(); ++x) {
        for (int y = 0; y < _board.Height(); ++y) {
            const IBoardItem* item = _board.Cells.At(x, y).BoardItem();
            if (!item) continue;
            if (item->IsBooster()) moves.push_back(RateTap({x, y}));
            if (!HelperMethods::IsSwappableAt(_board, {x, y})) continue;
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

MoveRater::Move MoveRater::RateSwap(Vector2Int dragged, PlaySession::Direction direction) {
    Move move;
    move.cell = dragged;
    move.direction = direction;
    const Vector2Int onto = dragged + PlaySession::StepOf(direction);
    const IBoardItem* a = HelperMethods::GetItem(_board, dragged);
    const IBoardItem* b = HelperMethods::GetItem(_board, onto);
    Reach reach = EmptyReach();
    if (a->IsBooster() && b->IsBooster()) {
        move.makesBooster = true;
        Hit(reach, dragged);
        Merge(reach, a->ItemID(), b->ItemID(), onto);
    } else if (a->IsBooster() || b->IsBooster()) {
        // The booster fires where it lands; a light ball clears the colour it was swapped with.
        const IBoardItem* booster = a->IsBooster() ? a : b;
        const IBoardItem* partner = a->IsBooster() ? b : a;
        const Vector2Int at = a->IsBooster() ? onto : dragged;
        FireBooster(reach, booster->ItemID(), at, partner->ItemID());
    } else {
        std::vector<Vector2Int> cells;
        for (const auto& [cell, from] : {std::pair{onto, dragged}, std::pair{dragged, onto}}) {
            const MatchType type = _checker.TrySwap(cell, from, cells);
            if (type == MatchType::None) continue;
            move.makesBooster = move.makesBooster || IsBoosterShape(type);
            for (const Vector2Int matched : cells) {
                Hit(reach, matched);
                for (const Vector2Int next : HelperMethods::GetFourDirections(matched)) {
                    if (HelperMethods::IsInBoundaries(_board, next)) reach.near[IndexOf(next)] = true;
                }
            }
        }
    }
    ChainBoosters(reach);
    Score(reach, move);
    return move;
}

MoveRater::Move MoveRater::RateTap(Vector2Int cell) {
    Move move;
    move.isTap = true;
    move.cell = cell;
    Reach reach = EmptyReach();
    FireBooster(reach, _board.Cells.At(cell.x, cell.y).BoardItem()->ItemID(), cell, ItemIds::kNone);
    ChainBoosters(reach);
    Score(reach, move);
    return move;
}

MoveRater::Reach MoveRater::EmptyReach() const {
    const auto cells = static_cast<size_t>(_board.Width() * _board.Height());
    return {std::vector<bool>(cells, false), std::vector<bool>(cells, false)};
}

size_t MoveRater::IndexOf(Vector2Int cell) const {
    return static_cast<size_t>(cell.y * _board.Width() + cell.x);
}

void MoveRater::Hit(Reach& reach, Vector2Int cell) const {
    if (HelperMethods::IsInBoundaries(_board, cell)) reach.hit[IndexOf(cell)] = true;
}

void MoveRater::HitRect(Reach& reach, Vector2Int centre, int halfWidth, int halfHeight) const {
    for (int x = centre.x - halfWidth; x <= centre.x + halfWidth; ++x) {
        for (int y = centre.y - halfHeight; y <= centre.y + halfHeight; ++y) Hit(reach, {x, y});
    }
}

void MoveRater::HitRow(Reach& reach, int y) const {
    for (int x = 0; x < _board.Width(); ++x) Hit(reach, {x, y});
}

void MoveRater::HitColumn(Reach& reach, int x) const {
    for (int y = 0; y < _board.Height(); ++y) Hit(reach, {x, y});
}

void MoveRater::HitColour(Reach& reach, int colour) const {
    for (int x = 0; x < _board.Width(); ++x) {
        for (int y = 0; y < _board.Height(); ++y) {
            const IBoardItem* item = _board.Cells.At(x, y).BoardItem();
            if (!item || item->ItemID() != colour) continue;
            Hit(reach, {x, y});
            for (const Vector2Int next : HelperMethods::GetFourDirections({x, y})) {
                if (HelperMethods::IsInBoundaries(_board, next)) reach.near[IndexOf(next)] = true;
            }
        }
    }
}

void MoveRater::FireBooster(Reach& reach, int id, Vector2Int cell, int colour) const {
    Hit(reach, cell);
    switch (id) {
        case ItemIds::kTnt:
            HitRect(reach, cell, 2, 2);
            break;
        case ItemIds::kHorizontalRocket:
            HitRow(reach, cell.y);
            break;
        case ItemIds::kVerticalRocket:
            HitColumn(reach, cell.x);
            break;
        case ItemIds::kLightBall:
            HitColour(reach, colour == ItemIds::kNone ? MostCommonColour() : colour);
            break;
        case ItemIds::kMissile: {
            for (const Vector2Int next : HelperMethods::GetFourDirections(cell)) Hit(reach, next);
            const std::vector<Vector2Int> targets = GoalCells(1);
            if (!targets.empty()) Hit(reach, targets.front());
            break;
        }
        default:
            break;
    }
}

void MoveRater::Merge(Reach& reach, int first, int second, Vector2Int at) const {
    const int low = std::min(first, second);
    const int high = std::max(first, second);
    if (low == ItemIds::kTnt && high == ItemIds::kTnt) {
        HitRect(reach, at, 4, 4);
    } else if (low == ItemIds::kTnt && IsRocket(high)) {
        for (int d = -1; d <= 1; ++d) {
            HitRow(reach, at.y + d);
            HitColumn(reach, at.x + d);
        }
    } else if (IsRocket(low) && IsRocket(high)) {
        HitRow(reach, at.y);
        HitColumn(reach, at.x);
    } else if (low == ItemIds::kLightBall || high == ItemIds::kLightBall) {
        // The pair clears the board; with another booster up to ten of those go off across it.
        HitRect(reach, at, _board.Width(), _board.Height());
    } else if (low == ItemIds::kMissile && high == ItemIds::kMissile) {
        for (const Vector2Int target : GoalCells(kMissilesOfAPair)) Hit(reach, target);
        for (const Vector2Int next : HelperMethods::GetFourDirections(at)) Hit(reach, next);
    } else {
        // A missile carrying the other booster, fired at its target.
        const int carried = low == ItemIds::kMissile ? high : low;
        FireBooster(reach, ItemIds::kMissile, at, ItemIds::kNone);
        const std::vector<Vector2Int> targets = GoalCells(1);
        if (!targets.empty()) FireBooster(reach, carried, targets.front(), ItemIds::kNone);
    }
}

void MoveRater::ChainBoosters(Reach& reach) const {
    std::vector<bool> fired(reach.hit.size(), false);
    for (bool more = true; more;) {
        more = false;
        for (int x = 0; x < _board.Width(); ++x) {
            for (int y = 0; y < _board.Height(); ++y) {
                const size_t index = IndexOf({x, y});
                const IBoardItem* item = _board.Cells.At(x, y).BoardItem();
                if (!reach.hit[index] || fired[index] || !item || !item->IsBooster()) continue;
                fired[index] = true;
                FireBooster(reach, item->ItemID(), {x, y}, ItemIds::kNone);
                more = true;
            }
        }
    }
}

void MoveRater::Score(const Reach& reach, Move& move) const {
    std::map<int, int> hits;
    auto count = [&](const IBoardItem* object) {
        if (object && _remaining.count(object->ItemID())) ++hits[object->ItemID()];
    };
    for (int x = 0; x < _board.Width(); ++x) {
        for (int y = 0; y < _board.Height(); ++y) {
            const size_t index = IndexOf({x, y});
            if (!reach.hit[index] && !reach.near[index]) continue;
            const Cell& cell = _board.Cells.At(x, y);
            if (cell.HasOverLayItem()) continue;  // the cover takes the hit
            const IBoardItem* item = cell.BoardItem();
            if (!reach.hit[index]) {
                if (item && item->IsExplodeAbleByNearMatches()) count(item);
                continue;
            }
            ++move.cellsReached;
            count(item);
            if (!item || !item->IsProtectingUnderIt()) count(cell.UnderLayBoardItem());
        }
    }
    for (const auto& [id, hit] : hits) move.goalHits += std::min(hit, std::max(0, _remaining.at(id)));
}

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
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

}  // namespace gf
