// SPDX-License-Identifier: MIT
#include "engine/resources/Paths.h"
#include "game/turn/HintBorder.h"
#include "game/turn/ShakeItemAction.h"
#include "game/board/IBoardItem.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/turn/InputHandler.h"
#include "support/BoardFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// A board with a save store whose hint setting is on.
class HintTest : public BoardFixture {
protected:
    HintTest() : dataDir(fs::temp_directory_path() / ("gleamfall-hints-" + std::to_string(::getpid()))) {
        fs::create_directories(dataDir);
        Paths::SetDataDirectory(dataDir.string());
        save = GameObject::Create("save")->AddComponent<SaveManager>();
        AnalyticsHelper::ClearRecordedEvents();
    }
    ~HintTest() override {
        Paths::SetDataDirectory("");
        fs::remove_all(dataDir);
    }

    // Builds a fresh scene (managers and save store) for another case of a table.
    void ResetSceneAndSave() {
        ResetScene();
        save = GameObject::Create("save")->AddComponent<SaveManager>();
    }

    bool Resting() const { return !manager->isBusy() && !manager->inputHandler()->isSwiping(); }

    size_t HintsReported() const {
        size_t count = 0;
        for (const auto& e : AnalyticsHelper::RecordedEvents()) count += e.name == "show_hint";
        return count;
    }

    fs::path dataDir;
    SaveManager* save = nullptr;
};

TEST_F(HintTest, AnIdleBoardShowsItsMoveAfterThreeSecondsAndActivityStopsIt) {
    Build({"G R B", "R G R"});
    ASSERT_TRUE(save->IsHintOn());
    LogCapture log;
    LogUtil::SetLogEnabled(true);
    RunSeconds(2.9);
    EXPECT_FALSE(manager->shakeAction()->IsMoving());
    RunSeconds(0.3);
    EXPECT_TRUE(manager->shakeAction()->IsMoving());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Show Hint"));
    LogUtil::SetLogEnabled(false);
    ASSERT_EQ(HintsReported(), 1u);
    EXPECT_EQ(AnalyticsHelper::RecordedEvents().back().label, "1_1_Down");
    EXPECT_FALSE(manager->hintBorder()->isShown()) << "a plain move gets no border";

    IBoardItem* rocking = board().Cells.At(1, 1).BoardItem();
    const Vector3 rest = LevelGrid::GetCellCenterWorld({1, 1});
    Swipe({0, 0}, Dir::Right);  // no match: the board is busy while it swaps there and back
    RunSeconds(0.5);
    EXPECT_FALSE(manager->shakeAction()->IsMoving());
    EXPECT_EQ(rocking->transform()->position(), rest);
}

TEST_F(HintTest, HintsOffOrStoppedShowNothing) {
    Build({"G R B", "R G R"});
    save->SetHint(false);
    RunSeconds(4.0);
    EXPECT_EQ(HintsReported(), 0u);

    save->SetHint(true);
    RunSeconds(1.0);
    bus->Broadcast<GameEvents::StopMatchHint>();
    RunSeconds(0.1);
    EXPECT_FALSE(manager->shakeAction()->IsMoving());
}

TEST_F(HintTest, ABoosterMoveIsOutlined) {
    Build({"G R G B", "R G R R"});  // the red at (1,1) moving down makes a line of four
    RunSeconds(3.2);
    ASSERT_EQ(HintsReported(), 1u);
    EXPECT_TRUE(manager->hintBorder()->isShown());
    const auto& p = manager->hintBorder()->points();
    // The rectangle from the lower left of (0,0) to the upper right of (3,0).
    EXPECT_EQ(p[0], (Vector3{0.f, 0.f, 0.f}));
    EXPECT_EQ(p[2], (Vector3{2.f, 0.5f, 0.f}));
    EXPECT_EQ(p[9], p[0]);
}

TEST_F(HintTest, AMoveRestartsTheIdleTimeSoTheHintComesItsDelayAfterTheBoardRests) {
    // Red (1,1) down clears the bottom row on the left; the right half keeps moves for the hint.
    Build({"G R B P Y P Y", "R G R B P Y B"});
    RunSeconds(2.0);  // two seconds of the wait run before the move
    ASSERT_FALSE(manager->shakeAction()->IsMoving());
    Swipe({1, 1}, Dir::Down);
    double lastBusy = clock->Now();
    double shownAt = -1.0;
    while (shownAt < 0.0 && clock->Now() < lastBusy + 5.0) {
        engine.RunFrame();
        if (!Resting()) lastBusy = clock->Now();
        if (manager->shakeAction()->IsMoving()) shownAt = clock->Now();
    }
    ASSERT_EQ(movesSpent, 1);
    ASSERT_GT(shownAt, 0.0) << "the hint never showed after the move";
    // Within a frame and a fixed step of the delay, never before it.
    EXPECT_GE(shownAt - lastBusy, BoardManager::kHintDelaySeconds - 1.0 / 60.0);
    EXPECT_LE(shownAt - lastBusy, BoardManager::kHintDelaySeconds + 0.04);
}

TEST_F(HintTest, TheHintStopsWhenTheLevelEndsAndStaysOffWhileItIsOver) {
    const struct {
        const char* name;
        double idleBefore;  // 3.2: the hint rocks at the end; 2.0: it is still waiting
        bool won;           // else out of moves
    } cases[] = {{"won while rocking", 3.2, true},
                 {"won while waiting", 2.0, true},
                 {"out of moves while rocking", 3.2, false},
                 {"out of moves while waiting", 2.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSceneAndSave();
        AnalyticsHelper::ClearRecordedEvents();
        Build({"G R B", "R G R"});
        RunSeconds(c.idleBefore);
        ASSERT_EQ(manager->shakeAction()->IsMoving(), c.idleBefore > 3.0);
        const size_t shown = HintsReported();
        if (c.won) {
            level->DebugCompleteLevel();
        } else {
            bus->Broadcast<GameEvents::OnMoveCountChanged>(-level->moveCount());
        }
        RunSeconds(0.05);
        EXPECT_FALSE(manager->shakeAction()->IsMoving());
        EXPECT_EQ(board().Cells.At(1, 1).BoardItem()->transform()->position(),
                  LevelGrid::GetCellCenterWorld({1, 1}));
        bool rocked = false;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            engine.RunFrame();
            rocked = rocked || manager->shakeAction()->IsMoving() || manager->hintBorder()->isShown();
        }
        EXPECT_FALSE(rocked);
        EXPECT_EQ(HintsReported(), shown);
    }
}

}  // namespace
}  // namespace gf::test
