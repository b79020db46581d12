// SPDX-License-Identifier: MIT
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/ObjectPool.h"
#include "game/board/items/DownWardItem.h"
#include "support/BoardFixture.h"
#include "support/EventRecorder.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

// Checks the item that sinks to the lowest usable cell of its column and is then collected. Record
// puts two listeners on the explosion event: the recorder keeps the reports for counting, and
// OnReport looks at the board at that very moment and notes whether the item is still in its cell.
// Record needs a built board and has to run before Collected is used.
class DownWardItemTest : public BoardFixture {
protected:
    void TearDown() override {
        // The handler points at this fixture, so it goes before the base tears down. Tests that
        // never called Record have none to remove.
        if (recorder) bus->RemoveHandler<GameEvents::OnItemExplosion>(this, &DownWardItemTest::OnReport);
        recorder.reset();
        BoardFixture::TearDown();
    }
    void Record() {
        recorder = std::make_unique<EventRecorder>(bus);
        recorder->Listen<GameEvents::OnItemExplosion>();
        bus->AddHandler<GameEvents::OnItemExplosion>(this, &DownWardItemTest::OnReport);
    }
    // The goal counts an item only while it is still in the reported cell.
    void OnReport(Vector2Int cell, int id) {
        // The cell may be empty, so the item is tested before its id is read.
        const IBoardItem* item = HelperMethods::GetItem(board(), cell);
        heldAtReport = item && item->ItemID() == id;
    }
    int Collected() const { return static_cast<int>(recorder->Of(GameEvents::OnItemExplosion).size()); }
    std::unique_ptr<EventRecorder> recorder;
    bool heldAtReport = false;
};

TEST_F(DownWardItemTest, CollectionCellIsTheLowestCellItemsCanStandIn) {
    Build({"- - - -", "- | - -", "- - # -", "- - # -"});
    struct Case {
        Vector2Int cell;
        bool collects;
    };
    // Rows are drawn from the top down, so the shifter is at {1, 2} and the blanks at {2, 1} and
    // {2, 0}.
    const Case cases[] = {
        {{0, 0}, true},  {{0, 1}, false},  // plain column
        {{1, 0}, true},  {{1, 3}, false},  // a shifter passes items on
        {{2, 2}, true},  {{2, 3}, false},  // blanks below end the column
        {{2, 1}, false},                   // a blank itself holds nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownWardItem::IsCollectionCell(board(), c.cell), c.collects) << c.cell.x << "," << c.cell.y;
    }
}

TEST_F(DownWardItemTest, FallsToTheBottomAndFliesToItsGoalOnce) {
    Build({"A R G", "- B R", "- R B"});
    Record();
    RunUntilIdle();
    ASSERT_EQ(Collected(), 1);
    const auto report = recorder->Of(GameEvents::OnItemExplosion).front();
    EXPECT_EQ(report.args[0], 0);
    EXPECT_EQ(report.args[1], 0);
    EXPECT_EQ(report.args[2], 50);
    EXPECT_TRUE(heldAtReport);
    // Nothing refills without spawners.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"- R G", "- B R", "- R B"}));
    ExpectSettled();
    // Seven items were built and one was collected, which leaves six on loan.
    EXPECT_EQ(ObjectPool::Instance()->LentItemCount(), 6);
}

// The crate fills {0, 0}, so the item rests at {0, 1}, above its collection cell, and nothing may
// be reported.
TEST_F(DownWardItemTest, WaitsAboveAnObstacleUntilItBreaks) {
    Build({"A R G", "X B R"});
    Record();
    RunUntilIdle();
    EXPECT_EQ(Collected(), 0);
    EXPECT_EQ(Rows()[0], "A R G");
}

}  // namespace
}  // namespace gf::test
