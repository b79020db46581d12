// SPDX-License-Identifier: MIT
#include "engine/render/SpriteRenderer.h"
#include "game/actions/ExplodeAction.h"
#include "game/actions/GeneratorItemAction.h"
#include "game/actions/MatchItemAction.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemParticleEffect.h"
#include "game/turn/LevelManager.h"
#include "support/BoardFixture.h"
#include "support/EventRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gf::test {
namespace {

using ::testing::ElementsAre;

// A plain ring explosion, to watch the base on its own.
class RingExplosion : public ExplodeAction {
public:
    // Has to come before the first Execute, since it hands the base its board, radius and centre
    // and locks the cells in reach.
    void Start(Board* board, int radius, Vector2Int centre) { InitializeExplode(board, radius, centre); }
    void Execute() override { HandleExplosion(); }
};

// Record comes after Build and before the action under test: it attaches to the bus, and Removals
// reads the recorder without a null check. Events sent before Record are not in the list.
class ActionsTest : public BoardFixture {
protected:
    // Cells that asked for removal, in order (empty cells are queued by the explosion itself).
    std::vector<Vector2Int> Removals() const {
        std::vector<Vector2Int> cells;
        // The first two event arguments are the cell's x and y.
        for (const auto& r : recorder->Of(GameEvents::AddItemToRemoveFromBoard))
            cells.push_back({r.args[0], r.args[1]});
        return cells;
    }
    void Record() {
        recorder = std::make_unique<EventRecorder>(bus);
        recorder->Listen<GameEvents::AddItemToRemoveFromBoard>();
    }
    std::unique_ptr<EventRecorder> recorder;
};

// Radius 2 around {4, 4} covers the 5 x 5 square from {2, 2} to {6, 6}. Its corners must be locked
// as soon as the ring starts, and {1, 1} just outside must not.
TEST_F(ActionsTest, RingTwoIsHitColumnsFirstThenRowsAndLocksBalance) {
    std::vector<std::string> empty(9, "- - - - - - - - -");
    Build(empty);
    Record();
    RingExplosion ring;
    ring.Start(&board(), 2, {4, 4});
    EXPECT_EQ(board().Cells.At(2, 2).LockCount(), 1);
    EXPECT_EQ(board().Cells.At(6, 6).LockCount(), 1);
    EXPECT_EQ(board().Cells.At(1, 1).LockCount(), 0);
    // The step limit turns a ring that never finishes into a failed check instead of a hang.
    for (int step = 0; step < 200 && !ring.IsFinished(); ++step) ring.Execute();
    const auto hits = Removals();
    // The inner ring has 3 x 3 - 1 = 8 cells and the outer one 5 x 5 - 3 x 3 = 16. The assertion
    // also protects the iterator arithmetic below, which needs that many hits.
    ASSERT_EQ(hits.size(), 8u + 16u);
    // The outer ring first walks x from 2 to 6, hitting y = 2 and y = 6 each time, which makes 10
    // hits. The last 6 are the sides at y = 3 to 5. The corners belong to the first pass, so none
    // is hit twice.
    const std::vector<Vector2Int> ringTwo(hits.begin() + 8, hits.end());
    EXPECT_THAT(std::vector<Vector2Int>(ringTwo.begin(), ringTwo.begin() + 4),
                ElementsAre(Vector2Int{2, 2}, Vector2Int{2, 6}, Vector2Int{3, 2}, Vector2Int{3, 6}));
    EXPECT_THAT(std::vector<Vector2Int>(ringTwo.end() - 6, ringTwo.end()),
                ElementsAre(Vector2Int{2, 3}, Vector2Int{6, 3}, Vector2Int{2, 4}, Vector2Int{6, 4},
                            Vector2Int{2, 5}, Vector2Int{6, 5}));
    for (const Cell& cell : board().Cells.values()) EXPECT_EQ(cell.LockCount(), 0);
}

TEST_F(ActionsTest, RingAtACornerLocksAndHitsOnlyTheCellsOnTheBoard) {
    Build({"- - - -", "- - - -", "- - - -", "- - - -"});
    Record();
    RingExplosion ring;
    ring.Start(&board(), 2, {0, 0});
    int locked = 0;
    for (const Cell& cell : board().Cells.values()) locked += cell.LockCount();
    // Of the 5 x 5 square only x and y from 0 to 2 exist, and those nine cells include the centre.
    // Summing the counts would also reveal a cell locked twice.
    EXPECT_EQ(locked, 9);
    for (int step = 0; step < 200 && !ring.IsFinished(); ++step) ring.Execute();
    EXPECT_EQ(Removals().size(), 8u);  // 3 x 3 minus the centre, which the start hits directly
    for (const Cell& cell : board().Cells.values()) EXPECT_EQ(cell.LockCount(), 0);
}

// A value2 of 0 takes the path with the shrink, -1 goes straight to the burst, so the second needs
// about half the steps.
TEST_F(ActionsTest, AMatchedColourItemShrinksFirstAnExplodedOneBurstsAtOnce) {
    Build({"R G"});
    Record();
    struct Case {
        int value2;
        int stepsExpected;
    };
    // Shrinking takes 0.15 s (8 steps of 0.02 s), the burst as long again.
    for (const Case c : {Case{0, 16}, Case{-1, 8}}) {
        // Drops the previous case's removal, so the list below holds this action's alone.
        recorder->Clear();
        MatchItemAction action;
        action.InitializeAction(&board(), {0, 0}, 0, c.value2);
        int steps = 0;
        while (!action.IsFinished() && steps < 100) {
            action.Execute();
            ++steps;
        }
        // 0.15 s is 7.5 steps of 0.02 s, so rounding may shift the end by one step.
        EXPECT_NEAR(steps, c.stepsExpected, 1) << "value2 " << c.value2;
        EXPECT_THAT(Removals(), ElementsAre(Vector2Int{0, 0}));
        EXPECT_EQ(board().Cells.At(0, 0).LockCount(), 0);
    }
}

// One hit takes one layer: the cover before the item beneath it, and the item before the ground
// below.
TEST_F(ActionsTest, RemovalBreaksTheCoverFirstAndObstaclesShieldTheGround) {
    Build({"R X"});
    IBoardItem* cover = pool->GetItem(20, LevelGrid::GetCellCenterWorld({0, 0}), &board());
    board().Cells.At(0, 0).SetOverLayItem(cover);
    IBoardItem* grass = pool->GetItem(30, LevelGrid::GetCellCenterWorld({1, 0}), &board());
    board().Cells.At(1, 0).SetUnderLayItem(grass);

    bus->Broadcast<GameEvents::AddItemToRemoveFromBoard>(Vector2Int{0, 0});
    bus->Broadcast<GameEvents::AddItemToRemoveFromBoard>(Vector2Int{1, 0});
    bus->Broadcast<GameEvents::AddItemToRemoveFromBoard>(Vector2Int{1, 0});  // twice: removed once
    // The broadcasts only queue the cells, so some frames have to pass before the layers are
    // checked.
    RunSeconds(0.1);
    EXPECT_FALSE(board().Cells.At(0, 0).HasOverLayItem());
    EXPECT_TRUE(board().Cells.At(0, 0).HasItem()) << "the cover took the hit";
    EXPECT_FALSE(board().Cells.At(1, 0).HasItem());
    EXPECT_TRUE(board().Cells.At(1, 0).HasUnderLayItem()) << "the crate shielded the grass";
}

TEST_F(ActionsTest, ABoosterFiredUnderACoverLeavesWithTheCover) {
    Build({"R G B", "T B R"});
    IBoardItem* cover = pool->GetItem(20, LevelGrid::GetCellCenterWorld({0, 0}), &board());
    board().Cells.At(0, 0).SetOverLayItem(cover);
    // The explosion is started on the item itself, so the TNT goes off although a cover lies over
    // it.
    board().Cells.At(0, 0).BoardItem()->OnExplode(-1);
    RunUntilIdle();
    ExpectSettled();
    const Cell& cell = board().Cells.At(0, 0);
    EXPECT_FALSE(cell.HasOverLayItem());
    EXPECT_FALSE(cell.HasItem() && cell.BoardItem()->IsExploding())
        << "the spent TNT must not block its cell";
    int onBoard = 0;
    // Each test adds 0 or 1, so a cell contributes up to three items.
    for (const Cell& c : board().Cells.values())
        onBoard += c.HasItem() + c.HasUnderLayItem() + c.HasOverLayItem();
    // Items lent by the pool must match those on the board. A higher count would mean that one
    // left its cell without being returned.
    EXPECT_EQ(pool->LentItemCount(), onBoard);
}

TEST_F(ActionsTest, AStoneUnderAStoneCoverTakesTwoHits) {
    Build({"R G", "O B"});
    IBoardItem* cover = pool->GetItem(20, LevelGrid::GetCellCenterWorld({0, 0}), &board());
    board().Cells.At(0, 0).SetOverLayItem(cover);
    IBoardItem* stone = board().Cells.At(0, 0).BoardItem();
    stone->OnExplode(-1);
    // Stops just short of the 0.2 s wait, to show that the cover does not break early.
    RunSeconds(0.18);
    EXPECT_TRUE(board().Cells.At(0, 0).HasOverLayItem()) << "the obstacle's action waits 0.2 s";
    RunUntilIdle();
    EXPECT_FALSE(board().Cells.At(0, 0).HasOverLayItem()) << "the first hit breaks the cover";
    EXPECT_EQ(board().Cells.At(0, 0).BoardItem(), stone) << "and the stone stays";
    stone->OnExplode(-1);
    RunUntilIdle();
    const IBoardItem* now = board().Cells.At(0, 0).BoardItem();
    // The red above can fall into the freed cell, so an empty cell and an item with an id other
    // than 11 both count as broken.
    EXPECT_TRUE(now == nullptr || now->ItemID() != 11) << "the second hit breaks the stone";
    ExpectSettled();
}

TEST_F(ActionsTest, AGoalFlightCarriesItsPictureToTheCounterOrToTheOriginAndCounts) {
    Build({"R G"});
    recorder = std::make_unique<EventRecorder>(bus);
    recorder->Listen<GameEvents::OnItemExplosion>();
    // Only id 40 gets a counter position. Id 8 has no entry, so its flight is expected to end at
    // the origin.
    level->goals().GoalUIPositions[40] = {1.f, 4.f, 0.f};
    struct Case {
        int id;
        const char* picture;
        Vector3 lands;
    };
    for (const Case c : {Case{40, "items/letter", {1.f, 4.f, 0.f}}, Case{8, "items/coin", {}}}) {
        SCOPED_TRACE(c.id);
        GeneratorItemAction flight;
        flight.InitializeAction(&board(), {1, 0}, c.id, -1);
        ItemParticleEffect* picture = nullptr;
        for (Transform* child : pool->transform()->children()) {
            auto* effect = child->gameObject()->GetComponent<ItemParticleEffect>();
            // The pool also keeps inactive effects as children, so the flying one is the active
            // child with the right id.
            if (effect && child->gameObject()->activeSelf() && effect->ItemID == c.id) picture = effect;
        }
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->picture(), nullptr);
        EXPECT_EQ(picture->picture()->sprite, c.picture);
        Vector3 last;
        int steps = 0;
        for (; !flight.IsFinished() && steps < 100; ++steps) {
            // Read before each step, because the final step returns the picture to the pool; the
            // last value kept is where the flight landed.
            last = picture->transform()->position();
            flight.Execute();
        }
        EXPECT_NEAR(steps, 20 + 5 + 25 + 1, 1) << "0.4 s up, 0.1 s pause, 0.5 s flight, then the count";
        EXPECT_LT(Vector3::Distance(last, c.lands), 1e-3f);
        EXPECT_FALSE(picture->gameObject()->activeSelf()) << "back in the pool";
    }
    const auto reports = recorder->Of(GameEvents::OnItemExplosion);
    // One report from each flight, in the order of the cases, which is why index 1 is the coin.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].args[2], 8) << "a coin that is no goal still reports";
}

}  // namespace
}  // namespace gf::test
