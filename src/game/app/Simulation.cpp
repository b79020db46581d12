// SPDX-License-Identifier: MIT
#include "game/app/Simulation.h"

#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "game/app/BotMoves.h"
#include "game/app/InputManager.h"
#include "game/app/PlaySession.h"
#include "game/board/Board.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemIds.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"
#include "game/turn/BoardManager.h"
#include "game/turn/LevelManager.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace gf {
namespace {

// A level is given up after this many moves without an end (a board that offers nothing).
constexpr int kMaxMovesPerPlay = 200;

// Counts the boosters the board creates and the merges the moves start.
struct BoosterCounter {
    long long created = 0;
    long long merges = 0;
    void OnAdd(Vector2Int /*cell*/, int id) {
        // Ids that are not boosters are passed over, so only boosters raise the count.
        if (ItemIds::IsBooster(id)) ++created;
    }
    void OnMerge(Vector2Int /*first*/, Vector2Int /*second*/) { ++merges; }
};

// Nothing is tested here: the board must have its instance, with a BoardManager on it.
BoardManager& ManagerOf(const Board& board) { return *board.boardInstance()->GetComponent<BoardManager>(); }

bool AnyMovePossible(const PlaySession& session) {
    // The bot looks at the level's first board only, so the list must not be empty.
    const Board& board = *session.level().boards().front();
    return BotMoves::AnyMovePossible(board, ManagerOf(board));
}

// One move of the policy; false when there is none.
bool MakeMove(PlaySession& session, Simulation::Policy policy, Random& random) {
    const Board& board = *session.level().boards().front();
    const std::optional<BotMoves::Move> move =
        BotMoves::Choose(board, ManagerOf(board), session.level(), policy, random);
    if (!move) return false;
    if (move->isTap) {
        session.Tap(move->cell);
    } else {
        session.Swipe(move->cell, move->direction);
    }
    return true;
}

}  // namespace

// Names are matched exactly and in lower case; anything else throws, with the accepted names in
// the message.
Simulation::Policy Simulation::ParsePolicy(const std::string& name) {
    if (name == "hint") return Policy::Hint;
    if (name == "random") return Policy::Random;
    if (name == "greedy") return Policy::Greedy;
    throw std::invalid_argument("policy '" + name + "': expected hint, random or greedy");
}

std::string Simulation::CheckInvariants(const PlaySession& session) {
    // A session that did not come to rest is reported first, because the checks below are meant
    // for a settled board.
    if (!session.restlessness().empty()) return session.restlessness();
    const Board& board = *session.level().boards().front();
    int onBoard = 0;
    for (const Cell& cell : board.Cells.values()) {
        // A cell holds up to three objects. Ten cells with an item each, two of them with an
        // underlay as well, make 12, and the pool must then have exactly 12 on loan. More means
        // that objects left the board without going back; fewer means that the board holds some
        // the pool does not count.
        onBoard +=
            (cell.HasItem() ? 1 : 0) + (cell.HasUnderLayItem() ? 1 : 0) + (cell.HasOverLayItem() ? 1 : 0);
    }
    if (const ObjectPool* pool = ObjectPool::Instance(); pool && pool->LentItemCount() != onBoard) {
        return "the pool lent " + std::to_string(pool->LentItemCount()) + " objects but " +
               std::to_string(onBoard) + " are on the board";
    }
    if (std::string cell = session.UnsettledCell(); !cell.empty()) return cell;
    const InputManager& input = session.input();
    if (input.unmatchedUnlocks() != 0) {
        return std::to_string(input.unmatchedUnlocks()) + " input unlocks came without a lock";
    }
    // A level still in play rests with input open; a won or lost one keeps its locks.
    const bool inPlay = !session.level().LevelCompleted && !session.outOfMoves();
    if (inPlay && (input.boardLockCount() != 0 || input.playerInputLockCount() != 0)) {
        return "input is still locked at rest (board " + std::to_string(input.boardLockCount()) +
               ", player input " + std::to_string(input.playerInputLockCount()) + ")";
    }
    return {};
}

Simulation::LevelStats Simulation::PlayOnce(const LevelData& level, int levelNumber, uint32_t seed,
                                            Policy policy, bool check,
                                            std::optional<std::string>& violation) {
    LevelStats stats;
    PlaySession session(level, levelNumber, seed, false);
    BoosterCounter boosters;
    // Fetched once the session is built and used without a test, so an event manager must exist by
    // now. Boosters made while the session was being set up are not counted, as the handlers go on
    // only after it.
    EventManager* bus = EventManager::Instance();
    bus->AddHandler<GameEvents::AddItemToAddToBoard>(&boosters, &BoosterCounter::OnAdd);
    bus->AddHandler<GameEvents::AddMergeActionToHandle>(&boosters, &BoosterCounter::OnMerge);
    // The policy draws from its own generator, started from the play's seed, so that its draws
    // repeat with that seed.
    Random random(seed);
    const double start = Time::time();
    for (int move = 0; move < kMaxMovesPerPlay; ++move) {
        if (session.level().LevelCompleted || session.outOfMoves()) break;
        if (!AnyMovePossible(session)) {
            stats.noMovePossible = 1;
            break;
        }
        // A move may be possible and the policy still find none; the play then ends without
        // raising noMovePossible.
        if (!MakeMove(session, policy, random)) break;
        if (check) {
            if (std::string problem = CheckInvariants(session); !problem.empty()) {
                // Moves are numbered from 1 in the message, so a problem after the first one reads
                // "move 1: ...".
                violation = "move " + std::to_string(move + 1) + ": " + problem;
                break;
            }
        }
    }
    // RunUntilIdle stands first in the condition so that it runs whatever `check` says. A
    // violation found in the loop is kept, not overwritten by this later one.
    if (!session.RunUntilIdle() && check && !violation) violation = "at the end: " + session.restlessness();
    stats.plays = 1;
    // Read after the board has settled, so the time of the last falls and effects is included.
    stats.simulatedSeconds = Time::time() - start;
    stats.boostersCreated = boosters.created;
    stats.mergesMade = boosters.merges;
    if (session.level().LevelCompleted) {
        stats.wins = 1;
        stats.movesLeftOnWins = session.level().moveCount();
    } else {
        // Reached by every play that was not won, also one that hit the move limit or stopped on a
        // violation. A goal that was overshot counts as 0: remaining amounts of 3 and -1 add 3,
        // not 2.
        for (int id : level.GoalSaveData.GoalIDs)
            stats.goalsLeftOnLosses += std::max(0, session.level().RemainingGoal(id));
    }
    // The counter lives in this call's frame, so its handlers must be off the bus before
    // returning. The loop is left by break, not return, to pass through here.
    bus->RemoveHandler<GameEvents::AddItemToAddToBoard>(&boosters, &BoosterCounter::OnAdd);
    bus->RemoveHandler<GameEvents::AddMergeActionToHandle>(&boosters, &BoosterCounter::OnMerge);
    return stats;
}

}  // namespace gf
