// SPDX-License-Identifier: MIT
#include "game/app/InputManager.h"
#include "game/board/IBoardItem.h"
#include "support/DrawnLevelFixture.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

// Plays drawn levels through swipes and taps and checks when the board refuses input and when it
// opens again. The tests open a level, bring about a win, two overlapping light balls or zero
// moves, and then compare rows, move counts and lock counters. Lock events are counted by a
// recorder that must be started after the level is open and before the action under test.
constexpr int kRed = 0;
constexpr int kTnt = 100;

// Input locks as a player meets them: after a win, while light balls run, at zero moves.
class LevelLocksTest : public DrawnLevelFixture {
protected:
    ~LevelLocksTest() override { recorder.reset(); }

    // Must run before Count(), which reads the recorder without a null check. Events raised before
    // this call, such as those during Open(), are not counted.
    void Record() {
        recorder = std::make_unique<EventRecorder>(bus);
        recorder->Listen<GameEvents::OnPlayerInputLock>();
        recorder->Listen<GameEvents::OnPlayerInputUnlock>();
        recorder->Listen<GameEvents::OnNoMovesLeft>();
    }
    size_t Count(GameEvents event) const { return recorder->Of(event).size(); }

    // Gives the first cell holding the id, or (-1, -1) when there is none; callers assert x >= 0
    // before tapping the result.
    Vector2Int Find(int id) const {
        for (const Cell& cell : board->Cells.values()) {
            if (cell.BoardItem() && cell.BoardItem()->ItemID() == id) return cell.CellPosition();
        }
        return {-1, -1};
    }

    std::unique_ptr<EventRecorder> recorder;
};

TEST_F(LevelLocksTest, AfterALightBallWinsTheLevelATapOnABoosterChangesNothing) {
    Open({"B Y T B",
          "G R L G",
          "B R Y B"}, {{kRed, 2}});
    Swipe({2, 1}, {-1, 0});  // the light ball onto a red clears both reds
    RunSeconds(12.0);
    ASSERT_TRUE(level->LevelCompleted);
    const Vector2Int tnt = Find(kTnt);
    ASSERT_GE(tnt.x, 0);
    const int moves = level->moveCount();
    const auto rows = Rows();

    Tap(tnt);
    RunSeconds(3.0);
    EXPECT_EQ(level->moveCount(), moves);
    EXPECT_EQ(Rows(), rows);
    EXPECT_TRUE(input->isBoardLocked());
    EXPECT_EQ(input->unmatchedUnlocks(), 0);
}

TEST_F(LevelLocksTest, TwoLightBallsSetOffTogetherKeepInputShutUntilTheSecondEnds) {
    // Fifty reds cannot be reached from the one red drawn, so no win adds a lock of its own.
    Open({"B Y G B Y",
          "L T G L G",
          "B R Y P B"}, {{kRed, 50}});
    Record();
    Tap({1, 1});  // the TNT's blast sets off both light balls, one ring apart
    bool sawBoth = false;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        engine.RunFrame();
        const size_t locks = Count(GameEvents::OnPlayerInputLock);
        const size_t unlocks = Count(GameEvents::OnPlayerInputUnlock);
        // The check covers the span from the second lock to the second unlock: at 2 locks and 1
        // unlock the board must still be shut. The break comes before the assertion because input
        // may open once both have ended.
        if (locks < 2) continue;
        sawBoth = true;
        if (unlocks >= 2) break;
        ASSERT_TRUE(input->isBoardLocked()) << "frame " << frame << ", unlocks " << unlocks;
    }
    // Without this, a run with fewer than two locks would pass having checked nothing.
    ASSERT_TRUE(sawBoth);
    RunUntilIdle();
    EXPECT_FALSE(input->isBoardLocked());
    EXPECT_EQ(input->boardLockCount(), 0);
    EXPECT_EQ(input->playerInputLockCount(), 0);
    EXPECT_EQ(input->unmatchedUnlocks(), 0);
}

TEST_F(LevelLocksTest, AtZeroMovesSwapsAndTapsChangeNothingUntilMovesAreAdded) {
    Open({"G B T G B",
          "B G R B G",
          "R R B R Y"}, {{kRed, 50}}, 1);
    Record();
    Swipe({2, 0}, {1, 0});  // the last move: three reds
    RunSeconds(3.0);
    ASSERT_EQ(level->moveCount(), 0);
    ASSERT_EQ(Count(GameEvents::OnNoMovesLeft), 1u);
    EXPECT_TRUE(input->isBoardLocked());
    const auto rows = Rows();
    const int redsLeft = level->RemainingGoal(kRed);

    LogCapture log;
    // Looked up after the move because clearing the red at (2,0) lets the TNT's column fall.
    const Vector2Int tnt = Find(kTnt);
    ASSERT_GE(tnt.x, 0);
    Tap(tnt);
    RunSeconds(1.0);
    for (const Cell& cell : board->Cells.values()) {
        // Right and up from each cell reach every neighbouring pair once.
        for (const Vector2Int direction : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
            Swipe(cell.CellPosition(), direction);
            RunSeconds(0.5);
        }
    }
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(level->RemainingGoal(kRed), redsLeft);
    EXPECT_FALSE(level->LevelCompleted);
    // The level logs this error when a move is spent at zero, so its absence shows that no attempt
    // got that far.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "move count already be zero"));

    // Moves bought: the board opens again and the TNT goes off.
    bus->Broadcast<GameEvents::OnMoveCountChanged>(3);
    // No frame runs after the broadcast, so the lock has to open within it.
    EXPECT_FALSE(input->isBoardLocked());
    Tap(tnt);
    RunUntilIdle();
    EXPECT_EQ(level->moveCount(), 2);
    EXPECT_NE(Rows(), rows);
}

}  // namespace
}  // namespace gf::test
