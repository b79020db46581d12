// SPDX-License-Identifier: MIT
#include "game/app/PlaySession.h"
#include "game/app/Simulation.h"
#include "game/board/Board.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/core/EventManager.h"
#include "game/level/LevelFiles.h"
#include "game/turn/BoardManager.h"
#include "game/turn/InputHandler.h"
#include "game/turn/LevelManager.h"
#include "game/turn/MatchChecker.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gf::test {
namespace {

// Plays the hint's move; false when the board offers none.
bool PlayHint(PlaySession& session) {
    // Only the board at the front is searched, so the level needs at least one board, and a hint
    // on a second board would go unseen.
    BoardManager* manager = session.level().boards().front()->boardInstance()->GetComponent<BoardManager>();
    MatchData match;
    const auto hint = manager->matchChecker()->FindMatchableSwap(match);
    if (!hint) return false;
    session.Swipe({hint->x, hint->y}, PlaySession::DirectionOf(hint->direction));
    return true;
}

// Tests call this right after a move without running further frames, so it also checks that the
// move call returned only once its locks, fills and removals had ended.
void ExpectSettled(const PlaySession& session) {
    const Board& board = *session.level().boards().front();
    for (const Cell& cell : board.Cells.values()) {
        EXPECT_EQ(cell.LockCount(), 0);
        EXPECT_FALSE(cell.IsGettingFilled() || cell.IsGettingEmptied());
    }
}

// Returned by value, so a test may change the move budget or a piece of its own level without
// touching the level of the next test.
LevelData Level(int number) {
    const LevelLoadResult loaded = LevelFiles::LoadBuiltIn(number, ItemDatabaseSO::BuiltIn());
    EXPECT_TRUE(loaded.ok());
    return *loaded.level;
}

TEST(PlaySessionTest, AMoveThroughThePointerSpendsOneMoveAndTheBoardSettles) {
    PlaySession session(Level(1), 1, 7);
    const int before = session.level().moveCount();
    // An assert, because without a played move the counts below would say nothing about one.
    ASSERT_TRUE(PlayHint(session));
    EXPECT_EQ(session.level().moveCount(), before - 1);
    ExpectSettled(session);
    const auto dump = session.Dump();
    EXPECT_EQ(dump["width"], 8);
    EXPECT_EQ(dump["items"].size(), 10u);
    EXPECT_EQ(dump["moves_left"], before - 1);
    EXPECT_GT(dump["steps"].get<long long>(), 0);
}

// With a save store the level manager would open the store's level as well, on a second board under the
// first: a swipe then spent two moves and matched cells of one board on the other.
TEST(PlaySessionTest, WithASaveStoreTheSessionPlaysItsOwnLevelOnOneBoard) {
    for (const uint32_t seed : {2u, 3u}) {
        SCOPED_TRACE(seed);
        PlaySession session(Level(1), 1, seed, true, PlaySession::Store::Saved);
        ASSERT_EQ(session.level().boards().size(), 1u);
        for (int move = 0; move < 2 && !session.level().LevelCompleted; ++move) {
            // Read afresh on each turn, so a swipe that costs two moves fails at that very swipe.
            const int before = session.level().moveCount();
            ASSERT_TRUE(PlayHint(session));
            EXPECT_EQ(session.level().moveCount(), before - 1);
        }
    }
}

TEST(PlaySessionTest, TappingAPieceThenItsNeighbourThroughThePointerPlaysTheMove) {
    PlaySession session(Level(1), 1, 7);
    BoardManager* manager = session.level().boards().front()->boardInstance()->GetComponent<BoardManager>();
    MatchData match;
    const auto hint = manager->matchChecker()->FindMatchableSwap(match);
    ASSERT_TRUE(hint.has_value());
    const Vector2Int steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};  // in ShakeDirection order
    const Vector2Int from{hint->x, hint->y};
    const int before = session.level().moveCount();
    session.Tap(from);
    EXPECT_EQ(manager->inputHandler()->selectedCell(), std::optional(from));
    // The direction's value is used as an index, so the order of the steps has to match the enum.
    // With a hint at (3, 2) and direction value 1 the step is (0, 1), and the second tap lands on
    // (3, 3).
    session.Tap(from + steps[static_cast<int>(hint->direction)]);
    EXPECT_EQ(session.level().moveCount(), before - 1);
    EXPECT_EQ(manager->inputHandler()->selectedCell(), std::nullopt);
    ExpectSettled(session);
}

TEST(PlaySessionTest, ASwapWithoutAMatchSlidesBackBeforeTheMoveReturns) {
    // Seed 1 fixes the pieces, and the pair swiped below was picked for that board. Another seed,
    // or another way of filling the board, would need another pair.
    PlaySession session(Level(1), 1, 1);
    const auto before = session.Dump();
    session.Swipe({4, 2}, PlaySession::Direction::Right);  // a red onto a green: nothing matches
    const auto after = session.Dump();
    EXPECT_EQ(after["moves_left"], before["moves_left"]);
    // Equal items right after the swipe show that the slide back is already over and not left for
    // a later frame.
    EXPECT_EQ(after["items"], before["items"]);
    EXPECT_EQ(Simulation::CheckInvariants(session), "");
}

TEST(PlaySessionTest, PlayingHintsWinsLevelOneAndRunsOutOfMovesWithTwoMoves) {
    const struct {
        int moves;  // 0: the level's own budget
        bool wins;
    } cases[] = {{0, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        LevelData level = Level(1);
        if (c.moves > 0) level.MoveCount = c.moves;
        PlaySession session(level, 1, 1);
        // The bound of 60 ends a play that neither wins nor runs out, so it shows up as a failed
        // check and not as a hang.
        for (int move = 0; move < 60 && !session.level().LevelCompleted && !session.outOfMoves(); ++move) {
            if (!PlayHint(session)) break;
            ExpectSettled(session);
        }
        // Whatever the last move set going has to finish before the dump is read.
        session.RunUntilIdle();
        const auto dump = session.Dump();
        EXPECT_EQ(dump["level_completed"].get<bool>(), c.wins);
        EXPECT_EQ(dump["out_of_moves"].get<bool>(), !c.wins);
        // A won level may have moves to spare, so the exact count is checked for the lost play
        // alone.
        if (!c.wins) {
            EXPECT_EQ(dump["moves_left"], 0);
        }
    }
}

// Plays that once broke a board rule: a booster left dead under a cover, cells left filling.
TEST(PlaySessionTest, PlaysThatOnceBrokeABoardRuleRunClean) {
    const struct {
        int level;
        uint32_t seed;
    } cases[] = {{5, 1023}, {5, 114}, {2, 6462}, {3, 6735}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", seed " << c.seed);
        // Stays unset while no rule is broken; otherwise the comparison below prints the text of
        // the broken rule.
        std::optional<std::string> violation;
        Simulation::PlayOnce(Level(c.level), c.level, c.seed, Simulation::Policy::Hint, true, violation);
        EXPECT_EQ(violation.value_or(""), "");
    }
}

TEST(PlaySessionTest, ABoardThatNeverRestsIsReportedWithTheCellThatKeepsItBusy) {
    // A coin has no action: once hit it can never leave (the validator keeps it out of level files).
    LevelData level = Level(1);
    level.Boards[0].NormalItemIds.At(3, 0) = ItemIds::kCoin;
    PlaySession session(level, 1, 1);
    // The TNT goes beside the coin at (3, 0), so that tapping it hits the coin. It is asked for
    // over the event bus and needs the idle run below to be in place before the tap.
    EventManager::Instance()->Broadcast<GameEvents::AddItemToAddToBoard>(Vector2Int{3, 1}, ItemIds::kTnt);
    session.RunUntilIdle();
    LogCapture log;
    session.Tap({3, 1});
    EXPECT_EQ(session.restlessness(), "the board never came to rest: (3, 0) holds item 8 still exploding");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no action for item 8 at (3, 0): dropped"));
    // The invariant check passes the same text on, so a simulated play reports a restless board
    // too.
    EXPECT_EQ(Simulation::CheckInvariants(session), session.restlessness());
}

}  // namespace
}  // namespace gf::test
