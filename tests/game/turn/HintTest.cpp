// SPDX-License-Identifier: MIT
#include "engine/resources/Paths.h"
#include "game/actions/HintBorder.h"
#include "game/actions/ShakeItemAction.h"
#include "game/board/IBoardItem.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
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
    bus->Broadcast(GameEvents::StopMatchHint);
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

}  // namespace
}  // namespace gf::test
