// SPDX-License-Identifier: MIT
#include "game/app/LevelScreens.h"
#include "game/board/IBoardItem.h"
#include "game/level/LevelFiles.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/ui/HintBubble.h"
#include "support/EventRecorder.h"
#include "support/GameSceneFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

// Level 1 started through the level manager, with the level-end banners in the scene.
class LevelFlowTest : public GameSceneFixture {
protected:
    LevelFlowTest() {
        AnalyticsHelper::ClearRecordedEvents();
        screens = LevelScreens::Attach(*level);
        recorder = std::make_unique<EventRecorder>(bus);
        recorder->Listen<GameEvents::OnPlayerInputLock>();
        recorder->Listen<GameEvents::OnPlayerInputUnlock>();
        recorder->Listen<GameEvents::OnNoMovesLeft>();
        recorder->Listen<GameEvents::OnLevelCompleted>();
        recorder->Listen<GameEvents::OnLevelCompAnimEnd>();
        const LevelLoadResult loaded = LevelFiles::LoadBuiltIn(1, database());
        EXPECT_TRUE(loaded.ok());
        record = *loaded.level;
        level->levelNumber = 1;
        opening = level->InitializeLevel(&record);
    }
    ~LevelFlowTest() override { recorder.reset(); }

    bool Saw(GameEvents e) const { return !recorder->Of(e).empty(); }
    bool Reported(const std::string& name) const {
        for (const auto& event : AnalyticsHelper::RecordedEvents()) {
            if (event.name == name) return true;
        }
        return false;
    }

    LevelScreens* screens = nullptr;
    std::unique_ptr<EventRecorder> recorder;
    LevelData record;
    Task<void> opening;
};

TEST_F(LevelFlowTest, OpeningBuildsTheBoardCountsGoalsAndUnlocksInputAfterTheEntrance) {
    EXPECT_TRUE(Saw(GameEvents::OnPlayerInputLock));
    EXPECT_FALSE(Saw(GameEvents::OnPlayerInputUnlock));
    RunSeconds(2.0);
    EXPECT_TRUE(opening.IsCompleted());
    EXPECT_TRUE(Saw(GameEvents::OnPlayerInputUnlock));
    ASSERT_EQ(level->boards().size(), 1u);
    EXPECT_EQ(level->moveCount(), record.MoveCount);
    for (size_t i = 0; i < record.GoalSaveData.GoalIDs.size(); ++i) {
        EXPECT_EQ(level->RemainingGoal(record.GoalSaveData.GoalIDs[i]), record.GoalSaveData.GoalAmounts[i]);
    }
    // Centred: the root rests at (-width / 4, -height / 4 - 0.5) after sliding in from the right.
    const Board& board = *level->boards().front();
    EXPECT_NEAR(level->transform()->position().x, -board.Width() * 0.25f, 1e-4f);
    EXPECT_NEAR(level->transform()->position().y, -board.Height() * 0.25f - 0.5f, 1e-4f);
}

TEST_F(LevelFlowTest, SpendingTheLastMoveWaitsForTheBoardThenReportsNoMovesLeft) {
    RunSeconds(2.0);
    bus->Broadcast<GameEvents::OnMoveCountChanged>(-level->moveCount());
    EXPECT_TRUE(Reported("no_move_left"));
    RunSeconds(0.5);
    EXPECT_FALSE(Saw(GameEvents::OnNoMovesLeft));
    RunSeconds(0.3 + 2.0);  // the board wait and the fade
    EXPECT_TRUE(Saw(GameEvents::OnNoMovesLeft));

    LogCapture log;
    bus->Broadcast<GameEvents::OnMoveCountChanged>(-1);
    EXPECT_EQ(level->moveCount(), 0) << "never below zero";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "move count already be zero"));
}

TEST_F(LevelFlowTest, CompletingTheGoalsRunsTheCompletionSequence) {
    RunSeconds(2.0);
    level->DebugCompleteLevel();
    EXPECT_TRUE(level->LevelCompleted);
    RunSeconds(1.2);
    EXPECT_TRUE(Reported("level_completed"));
    EXPECT_FALSE(Saw(GameEvents::OnLevelCompleted));
    RunSeconds(2.5 + 0.5 + 0.3 + 0.2);
    EXPECT_TRUE(Saw(GameEvents::OnLevelCompAnimEnd));
    EXPECT_TRUE(Saw(GameEvents::OnLevelCompleted));
}

TEST_F(LevelFlowTest, ATapSkipsTheBannerAndTheBonus) {
    RunSeconds(2.0);
    level->DebugCompleteLevel();
    RunSeconds(1.2);
    bus->Broadcast<GameEvents::OnScreenTouch>(Vector2{});
    EXPECT_TRUE(level->SkipAnim);
    RunSeconds(0.5);
    EXPECT_TRUE(Reported("skip_comp_anim"));
    EXPECT_FALSE(Saw(GameEvents::OnLevelCompAnimEnd));
    EXPECT_TRUE(Saw(GameEvents::OnLevelCompleted));
}

TEST_F(LevelFlowTest, PraiseTakesSixHitsWithinFourSecondsAtMostOnceInTenAndSixLeftSaysAlmostThere) {
    RunSeconds(10.0);  // ten seconds since start-up: praise may come
    level->SetGoals({0}, {30});
    const Board& board = *level->boards().front();
    Vector2Int red{-1, -1};
    for (const Cell& cell : board.Cells.values()) {
        if (cell.BoardItem() && cell.BoardItem()->ItemID() == 0) red = cell.CellPosition();
    }
    ASSERT_GE(red.x, 0);
    struct Hit {
        double waitBefore;
        const char* hint;  // shown by this hit, "" for none
    };
    // clang-format off: one line per burst of hits
    const std::vector<Hit> hits{
        // six quick hits: the sixth praises
        {0.1, ""},
        {0.1, ""},
        {0.1, ""},
        {0.1, ""},
        {0.1, ""},
        {0.1, "fantastic"},
        // within ten seconds of it nothing is said or queued
        {0.1, ""},
        {0.1, ""},
        {0.1, ""},
        {0.1, ""},
        {0.1, ""},
        {0.1, ""},
        // slow hits fill the queue but the oldest is too old ...
        {10.0, ""},
        {1.5, ""},
        {1.5, ""},
        {1.5, ""},
        {1.5, ""},
        {1.5, ""},
        // ... until quick ones push the old hits out: the oldest left is 3.3 s old, the next praise in turn
        {0.1, ""},
        {0.1, ""},
        {0.1, "good_job"},
        // six left: said at once, without the ten-second pause
        {0.1, ""},
        {0.1, ""},
        {0.1, "almost_there"},
    };
    // clang-format on
    for (size_t i = 0; i < hits.size(); ++i) {
        RunSeconds(hits[i].waitBefore);
        screens->hintMessage->Hide();
        bus->Broadcast<GameEvents::OnItemExplosion>(red, 0);
        EXPECT_EQ(screens->hintMessage->textKey, hits[i].hint) << "hit " << i + 1;
    }
    EXPECT_EQ(level->RemainingGoal(0), 6);
}

}  // namespace
}  // namespace gf::test
