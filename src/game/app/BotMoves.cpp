// SPDX-License-Identifier: MIT
#include "game/app/BotMoves.h"

#include "engine/random/Random.h"
#include "game/app/MoveRater.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/turn/BoardManager.h"
#include "game/turn/LevelManager.h"
#include "game/turn/MatchChecker.h"

#include <map>
#include <utility>
#include <vector>

namespace gf {
namespace {

using Move = BotMoves::Move;

// Scans column by column from x = 0, and each column from y = 0, so of several boosters the one
// with the smallest x, then the smallest y, is returned. Cells without an item are skipped.
std::optional<Vector2Int> FirstBooster(const Board& board) {
    for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height(); ++y) {
            const IBoardItem* item = board.Cells.At(x, y).BoardItem();
            if (item && item->IsBooster()) return Vector2Int{x, y};
        }
    }
    return std::nullopt;
}

std::optional<Move> HintMove(const Board& board, BoardManager& manager) {
    MatchData match;
    const auto hint = manager.matchChecker()->FindMatchableSwap(match);
    const auto booster = FirstBooster(board);
    // A match that makes something special beats a booster, but a Normal one gives way to it. With
    // a Normal match and a booster on the board the bot taps; with the match alone it swaps. The
    // match type is read only once a hint is known to exist.
    if (hint && (match.MatchType != MatchType::Normal || !booster))
        return Move{false, {hint->x, hint->y}, PlaySession::DirectionOf(hint->direction)};
    if (!booster) return std::nullopt;
    return Move{true, *booster, PlaySession::Direction::Up};
}

std::optional<Move> GreedyMove(const Board& board, BoardManager& manager, const LevelManager& level,
                               Random& random) {
    const std::map<int, int> remaining = level.goals().GoalCounts;
    const std::vector<MoveRater::Move> moves = MoveRater(board, *manager.matchChecker(), remaining).Moves();
    // Holds pointers into moves, which therefore must not be changed while this list is in use.
    std::vector<const MoveRater::Move*> best;
    for (const MoveRater::Move& move : moves) {
        // Collects the moves that tie for best: a better one restarts the list, an equal one joins
        // it and a worse one is dropped. If four moves rated 3, 5, 5, 4, the list would go {3},
        // {5}, {5, 5} and stay there.
        if (best.empty() || move.BetterThan(*best.front())) {
            best = {&move};
        } else if (!best.front()->BetterThan(move)) {
            best.push_back(&move);
        }
    }
    if (best.empty()) return std::nullopt;
    // The draw needs a non-empty list and relies on Range leaving out its upper bound: two tied
    // moves give index 0 or 1.
    const MoveRater::Move& chosen =
        *best[static_cast<size_t>(random.Range(0, static_cast<int>(best.size())))];
    return Move{chosen.isTap, chosen.cell, chosen.direction};
}

// A random legal swap: two swappable neighbours.
std::optional<Move> RandomMove(const Board& board, Random& random) {
    std::vector<std::pair<Vector2Int, PlaySession::Direction>> swaps;
    for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height(); ++y) {
            if (!HelperMethods::IsSwappableAt(board, {x, y})) continue;
            // Looking only right and up lists each pair of neighbours once: (2,3) with (3,3) is
            // found from (2,3) alone. In the last column x + 1 lies off the board, so
            // IsSwappableAt has to turn such cells down.
            if (HelperMethods::IsSwappableAt(board, {x + 1, y}))
                swaps.push_back({{x, y}, PlaySession::Direction::Right});
            if (HelperMethods::IsSwappableAt(board, {x, y + 1}))
                swaps.push_back({{x, y}, PlaySession::Direction::Up});
        }
    }
    if (swaps.empty()) return std::nullopt;
    const auto& [cell, direction] =
        swaps[static_cast<size_t>(random.Range(0, static_cast<int>(swaps.size())))];
    return Move{false, cell, direction};
}

}  // namespace

// A booster settles the answer without the checker's search. The match data is there only to make
// the call and is thrown away.
bool BotMoves::AnyMovePossible(const Board& board, BoardManager& manager) {
    MatchData match;
    return FirstBooster(board) || manager.matchChecker()->FindMatchableSwap(match);
}

// An empty result from the policy's helper leads to the random swap, and the Random policy goes
// there directly. That swap need not make a match, so a returned move is no promise that the board
// changes; AnyMovePossible answers that question.
std::optional<Move> BotMoves::Choose(const Board& board, BoardManager& manager, const LevelManager& level,
                                     Simulation::Policy policy, Random& random) {
    std::optional<Move> move;
    switch (policy) {
        case Simulation::Policy::Hint:
            move = HintMove(board, manager);
            break;
        case Simulation::Policy::Greedy:
            move = GreedyMove(board, manager, level, random);
            break;
        case Simulation::Policy::Random:
            break;
    }
    return move ? move : RandomMove(board, random);
}

}  // namespace gf
