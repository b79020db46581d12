// SPDX-License-Identifier: MIT
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actions/RocketEffect.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemIds.h"
#include "game/board/ItemParticleEffect.h"
#include "game/turn/ItemActionHandler.h"
#include "support/BoardFixture.h"
#include "support/EventRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace gf::test {
namespace {

using ::testing::ElementsAre;

// Plays rockets and TNT on small drawn boards and checks locks, removals, explosions and pooled
// effects, often frame by frame. BuildCentred places the level, builds the board and attaches a
// recorder; a test then taps or explodes a booster, runs frames and reads the recorded events
// through the counting helpers. ExpectBalanced closes each test by checking that nothing borrowed
// or locked is left over. Tests that build several boards call ResetScene between them.
class RocketsTest : public BoardFixture {
protected:
    // Builds the board centred on the origin as the level does, since the rockets fly to fixed world limits.
    void BuildCentred(const std::vector<std::string>& rowsTopFirst) {
        // Cells are separated by single spaces, so "R G B" has two spaces and three columns. The
        // first row stands for all of them.
        const auto width =
            static_cast<float>(std::count(rowsTopFirst.front().begin(), rowsTopFirst.front().end(), ' ') + 1);
        const auto height = static_cast<float>(rowsTopFirst.size());
        // A quarter unit per column and per row, plus half a unit down: a board of 8 columns and 6
        // rows puts the level at (-2, -2).
        level->transform()->SetPosition({-width * 0.25f, -height * 0.25f - 0.5f, 0.f});
        Build(rowsTopFirst);
        // A new recorder for each board, attached after Build, so events of an earlier board or of
        // the building itself are not counted.
        recorder = std::make_unique<EventRecorder>(bus);
        recorder->Listen<GameEvents::AddItemToRemoveFromBoard>();
        recorder->Listen<GameEvents::AddActionToHandle>();
        recorder->Listen<GameEvents::OnItemExplosion>();
    }

    // Pooled effect objects of the stack now lent out, optionally of one id only.
    std::vector<GameObject*> LentEffects(ItemParticleEffect::Stack stack, int itemID = -2) const {
        // An active child of the pool counts as lent out and an inactive one as idle. Children
        // without an ItemParticleEffect are skipped, and the default id of -2 accepts every id.
        std::vector<GameObject*> lent;
        for (Transform* child : pool->transform()->children()) {
            GameObject* object = child->gameObject();
            const auto* effect = object->GetComponent<ItemParticleEffect>();
            if (effect && object->activeSelf() && effect->stack == stack &&
                (itemID == -2 || effect->ItemID == itemID))
                lent.push_back(object);
        }
        return lent;
    }
    // The flying rockets of the booster, in the order left, right or up, down.
    std::vector<Vector3> RocketPositions(int itemID) const {
        std::vector<Vector3> at;
        for (GameObject* rocket : LentEffects(ItemParticleEffect::Stack::Booster, itemID))
            at.push_back(rocket->transform()->position());
        // The pool's child order says nothing about position. The two rockets of a horizontal pair
        // share their y, so x decides and index 0 is the left one.
        std::sort(at.begin(), at.end(), [](Vector3 a, Vector3 b) { return a.x + a.y < b.x + b.y; });
        return at;
    }

    // How often each cell asked for its removal.
    std::map<Vector2Int, int> RemovalsPerCell() const {
        // A cell that was never asked has no entry, so callers test with count() before using
        // at().
        std::map<Vector2Int, int> count;
        for (const auto& r : recorder->Of(GameEvents::AddItemToRemoveFromBoard))
            ++count[{r.args[0], r.args[1]}];
        return count;
    }
    int ActionsQueuedFor(int itemID) const {
        int count = 0;
        for (const auto& r : recorder->Of(GameEvents::AddActionToHandle))
            count += r.args[2] == itemID ? 1 : 0;
        // The third argument of the event is the item id; the first two are not looked at here.
        return count;
    }
    int LockCount(int x, int y) { return board().Cells.At(x, y).LockCount(); }
    size_t RunningActions() { return manager->itemActionHandler()->runningActionCount(); }

    // Locks back, every lent item on the board, every pooled effect back once its show has ended.
    void ExpectBalanced() {
        // Everything has to come to rest first, as items and locks are legitimately in use while
        // actions run.
        RunUntilIdle();
        ExpectSettled();
        int onBoard = 0;
        // Each layer holds a pooled item of its own, so a cell with an item, an underlay and an
        // overlay adds 3. A larger lent count would mean an item that left the board without going
        // back to the pool.
        for (const Cell& cell : board().Cells.values())
            onBoard += cell.HasItem() + cell.HasUnderLayItem() + cell.HasOverLayItem();
        EXPECT_EQ(pool->LentItemCount(), onBoard);
        // Effects may play on after the board is idle, so they get another second before they must
        // be back.
        RunSeconds(1.0);
        EXPECT_TRUE(LentEffects(ItemParticleEffect::Stack::Booster).empty());
        EXPECT_TRUE(LentEffects(ItemParticleEffect::Stack::NormalItem).empty());
    }

    // Null until BuildCentred has run, so the helpers that read events need a board first.
    std::unique_ptr<EventRecorder> recorder;
};

TEST_F(RocketsTest, HorizontalRocketHoldsTheWholeRowAndHitsEveryCellOnce) {
    BuildCentred({"R G B Y R G B Y",  //
                  "G B Y R G B Y R",  //
                  "B - R H G - Y P",  // row 3
                  "R G B Y R G B Y",  //
                  "G B Y R G B Y R",  //
                  "R G B Y R G B Y"});
    // Rows count from the bottom: the third of six drawn lines is row 5 - 2 = 3.
    constexpr int kRow = 3;
    Tap({3, kRow});
    // Keeps the positions of the last frame with rockets in it, since they can no longer be read
    // once the effects are back in the pool.
    std::vector<Vector3> lastSeen;
    bool sawRockets = false;
    for (int frame = 0; frame < 120; ++frame) {
        engine.RunFrame();
        const std::vector<Vector3> rockets = RocketPositions(ItemIds::kHorizontalRocket);
        // No rockets after some were seen means the flight is over; no rockets before that means
        // they have not launched yet.
        if (rockets.empty() && sawRockets) break;
        if (rockets.empty()) continue;
        ASSERT_EQ(rockets.size(), 2u);
        if (!sawRockets) {
            const auto objects = LentEffects(ItemParticleEffect::Stack::Booster, ItemIds::kHorizontalRocket);
            for (GameObject* object : objects) {
                const RocketEffect* look = object->GetComponent<RocketEffect>();
                ASSERT_NE(look, nullptr);
                EXPECT_EQ(look->picture()->sprite, "boosters/rocket_horizontal");
                EXPECT_TRUE(look->trail()->isPlaying());
            }
            // The lent objects come in pool order, so the left rocket is found by comparing x.
            const float leftTurn =
                objects[0]->transform()->position().x < objects[1]->transform()->position().x
                    ? objects[0]->transform()->eulerAngles().z
                    : objects[1]->transform()->eulerAngles().z;
            EXPECT_NEAR(leftTurn, 0.f, 1e-3f) << "the left rocket flies unturned";
        }
        sawRockets = true;
        lastSeen = rockets;
        // The whole row stays locked for as long as the rockets are in flight, including cells
        // they have already passed.
        for (int x = 0; x < 8; ++x) EXPECT_GE(LockCount(x, kRow), 1) << "column " << x << " frame " << frame;
    }
    ASSERT_TRUE(sawRockets);
    ASSERT_EQ(lastSeen.size(), 2u);
    // Neither rocket may disappear before it is 3.5 units from the world origin on its side.
    EXPECT_LE(lastSeen[0].x, -3.5f);
    EXPECT_GE(lastSeen[1].x, 3.5f);
    // No frame runs between the end of the loop and this check, so the locks must be gone in the
    // very frame in which the rockets are.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(LockCount(x, kRow), 0) << "released with the rockets, column " << x;

    // The own cell asked twice: once as the rocket left it, once when its rockets hit it empty.
    const auto removals = RemovalsPerCell();
    // The empty cells at columns 1 and 6 are asked once too; only the rocket's own column 3 gets
    // two requests.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(removals.count({x, kRow}) ? removals.at({x, kRow}) : 0, x == 3 ? 2 : 1) << x;
    // The row "B - R H G - Y P" holds five colour items: B, R, G, Y and P. The rocket and the two
    // empty cells do not count.
    EXPECT_EQ(recorder->Of(GameEvents::OnItemExplosion).size(), 5u)
        << "each colour item of the row counted once";
    ExpectBalanced();
    // Row 3 is emptied and the two rows above it drop by one, which leaves the top row empty.
    EXPECT_THAT(Rows(), ElementsAre("- - - - - - - -",  //
                                    "R G B Y R G B Y",  //
                                    "G B Y R G B Y R",  //
                                    "R G B Y R G B Y",  //
                                    "G B Y R G B Y R",  //
                                    "R G B Y R G B Y"));
}

TEST_F(RocketsTest, VerticalRocketLocksItsCellAtOnceAndTheOthersAsItReachesThem) {
    // V stands in the sixth of ten lines, which is row 9 - 5 = 4.
    BuildCentred({"R G B", "G B R", "B R G", "R G B", "G B R", "B V G", "R G B", "G B R", "B R G", "R G B"});
    constexpr int kColumn = 1;
    constexpr int kStartRow = 4;
    Tap({kColumn, kStartRow});
    // Row to the first frame in which it was seen locked; later locks on the same row are ignored.
    std::map<int, int> firstLockedFrame;
    bool sawRockets = false;
    for (int frame = 0; frame < 200; ++frame) {
        engine.RunFrame();
        const std::vector<Vector3> rockets = RocketPositions(ItemIds::kVerticalRocket);
        if (rockets.empty() && sawRockets) break;
        sawRockets = sawRockets || !rockets.empty();
        for (int y = 0; y < 10; ++y) {
            if (LockCount(kColumn, y) == 0 || firstLockedFrame.count(y)) continue;
            firstLockedFrame[y] = frame;
            // The rocket's own cell is locked by the tap's action and does not wait for a flying
            // rocket.
            if (y == kStartRow) continue;
            // Locks and rocket positions are read after the same frame, so a rocket must be inside
            // the cell in the frame in which its lock first shows.
            const bool reached = std::any_of(rockets.begin(), rockets.end(), [&](Vector3 p) {
                return LevelGrid::WorldToCellVector2Int(p) == Vector2Int{kColumn, y};
            });
            EXPECT_TRUE(reached) << "row " << y << " was locked before a rocket reached it";
        }
    }
    // All ten rows must have been locked at some point. It also guarantees the start row's entry,
    // so operator[] below inserts nothing while the map is being iterated.
    ASSERT_EQ(firstLockedFrame.size(), 10u);
    for (const auto& [y, frame] : firstLockedFrame) EXPECT_LE(firstLockedFrame[kStartRow], frame) << y;
    for (int y = 0; y < 10; ++y) EXPECT_EQ(LockCount(kColumn, y), 0) << "row " << y;
    ExpectBalanced();
}

// Boards larger than the view: the rockets fly on past the usual world limits to the board's edges, and
// every lock they took is given back.
TEST_F(RocketsTest, RocketsCrossABoardLargerThanTheViewToItsEdges) {
    constexpr int kLong = 30;
    const char* colours[] = {"R", "G", "B"};
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical, 3 x 30" : "horizontal, 30 x 3");
        const int width = vertical ? 3 : kLong;
        const int height = vertical ? kLong : 3;
        // The middle of the board: {1, 15} when vertical and {15, 1} when horizontal, so both
        // rockets have a long way to go.
        const Vector2Int start{width / 2, height / 2};
        std::vector<std::string> rows;
        for (int y = height - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                if (x > 0) row += ' ';
                // One step in x shifts the colour by 1 and one step in y by 2, modulo 3, so direct
                // neighbours differ and the board starts without matches: (0,0) is R, (1,0) is G
                // and (0,1) is B.
                row += Vector2Int{x, y} == start ? (vertical ? "V" : "H") : colours[(x + 2 * y) % 3];
            }
            rows.push_back(row);
        }
        ResetScene();
        BuildCentred(rows);
        Tap(start);
        RunUntilIdle();
        const auto removals = RemovalsPerCell();
        for (int i = 0; i < kLong; ++i) {
            const Vector2Int cell = vertical ? Vector2Int{start.x, i} : Vector2Int{i, start.y};
            // At least once rather than exactly once, because the rocket's own cell may ask twice.
            EXPECT_GE(removals.count(cell), 1u) << "cell " << cell.x << "," << cell.y << " was not hit";
            EXPECT_EQ(LockCount(cell.x, cell.y), 0) << "cell " << cell.x << "," << cell.y;
        }
        ExpectBalanced();
    }
}

TEST_F(RocketsTest, RocketReachingATntStartsItAndTheBlastAreaIsLockedFromThen) {
    BuildCentred({"R G B Y R G B Y",  //
                  "G B Y R G B Y R",  //
                  "B R G B Y R G B",  //
                  "H G B Y R T Y R",  // row 3, the TNT at column 5
                  "R G B Y R G B Y",  //
                  "G B Y R G B Y R",  //
                  "B R G B Y R G B"});
    const Vector2Int tnt{5, 3};
    // Fetched before the tap, while the TNT is certain to be in its cell.
    IBoardItem* tntItem = board().Cells.At(tnt.x, tnt.y).BoardItem();
    Tap({0, 3});
    bool started = false;
    for (int frame = 0; frame < 100 && !started; ++frame) {
        engine.RunFrame();
        started = tntItem->IsExploding();
        for (int x = tnt.x - 2; x <= tnt.x + 2; ++x) {
            for (int y = tnt.y - 2; y <= tnt.y + 2; ++y) {
                // Row 3 is left out because the horizontal rocket locks it anyway, which would say
                // nothing about the blast.
                if (x >= 8 || y == tnt.y) continue;
                // Checked in both directions: unlocked in every frame before the TNT starts, and
                // locked in the same frame in which it does.
                EXPECT_EQ(LockCount(x, y) > 0, started) << x << "," << y << " frame " << frame;
            }
        }
    }
    ASSERT_TRUE(started);
    // The loop stops in the frame of the start without running another, so these are the positions
    // at that moment. Index 1 is the rocket flying right, towards the TNT.
    const std::vector<Vector3> rockets = RocketPositions(ItemIds::kHorizontalRocket);
    ASSERT_EQ(rockets.size(), 2u);
    EXPECT_EQ(LevelGrid::WorldToCellVector2Int(rockets[1]), tnt) << "started as the rocket reached it";
    EXPECT_EQ(ActionsQueuedFor(ItemIds::kTnt), 1);
    ExpectBalanced();
}

TEST_F(RocketsTest, TntInACornerClearsTheThreeByThreeOnTheBoard) {
    const std::vector<std::string> rows{"R G B Y R", "G B Y R G", "B Y R G B", "Y R G B Y", "R G B Y R"};
    for (const Vector2Int corner : {Vector2Int{0, 0}, Vector2Int{4, 0}, Vector2Int{0, 4}, Vector2Int{4, 4}}) {
        SCOPED_TRACE(testing::Message() << "corner " << corner.x << "," << corner.y);
        std::vector<std::string> drawn = rows;
        drawn[static_cast<size_t>(4 - corner.y)][static_cast<size_t>(corner.x * 2)] = 'T';
        BuildCentred(drawn);
        Tap(corner);
        RunUntilIdle();
        std::map<Vector2Int, int> expected;
        // The blast reaches two cells each way and is cut at the edges. Corner {4, 4} leaves
        // columns 2 to 4 and rows 2 to 4, nine cells.
        for (int x = std::max(corner.x - 2, 0); x <= std::min(corner.x + 2, 4); ++x) {
            for (int y = std::max(corner.y - 2, 0); y <= std::min(corner.y + 2, 4); ++y) expected[{x, y}] = 1;
        }
        // Comparing whole maps also fails on a removal outside the area or on a cell asked twice.
        EXPECT_EQ(RemovalsPerCell(), expected);
        ExpectBalanced();
        ResetScene();
    }
}

TEST_F(RocketsTest, TntWithACoinFinishesOnArrivalAndTheReusedActionForgetsTheFlight) {
    BuildCentred({"- - - - - - - -", "- - - - - - - -", "- T - - - - T -"});
    struct Run {
        Vector2Int cell;
        int value2;
        bool flies;
    };
    // The order matters: the run with the coin goes first, so that the second run reuses an action
    // that has just had a flight.
    for (const Run run : {Run{{1, 0}, ItemIds::kCoin, true}, Run{{6, 0}, ItemIds::kNone, false}}) {
        SCOPED_TRACE(testing::Message() << "value2 " << run.value2);
        recorder->Clear();
        const double start = clock->Now();
        // Called directly instead of tapping, because the test has to choose value2 itself.
        board().Cells.At(run.cell.x, run.cell.y).BoardItem()->OnExplode(run.value2);
        ASSERT_EQ(RunningActions(), 1u);
        // In the second run this shows that the action returned by the first was taken out of the
        // pool again.
        EXPECT_EQ(pool->IdleActionCount(ItemIds::kTnt), 0u);
        double arrivedAt = -1.0;
        // The limit of three seconds turns an action that never ends into a failed check instead
        // of an endless loop.
        while (RunningActions() > 0 && clock->Now() - start < 3.0) {
            engine.RunFrame();
            if (arrivedAt < 0 && !recorder->Of(GameEvents::OnItemExplosion).empty()) arrivedAt = clock->Now();
            // The blast's locks must be gone after 0.3 seconds even though the coin, and with it
            // the action, is still under way.
            if (clock->Now() - start > 0.3) {
                for (const Cell& cell : board().Cells.values()) EXPECT_EQ(cell.LockCount(), 0);
            }
        }
        const double finishedAt = clock->Now();
        if (run.flies) {
            EXPECT_THAT(
                recorder->Of(GameEvents::OnItemExplosion),
                ElementsAre(EventRecorder::Record{GameEvents::OnItemExplosion, {1, 0, ItemIds::kCoin}}));
            // Both times come from the same clock, so they are equal only if the action ended in
            // the frame that reported the coin.
            EXPECT_DOUBLE_EQ(finishedAt, arrivedAt) << "finished on the coin's arrival";
            EXPECT_GE(finishedAt - start, 1.0);
        } else {
            EXPECT_TRUE(recorder->Of(GameEvents::OnItemExplosion).empty());
            EXPECT_TRUE(LentEffects(ItemParticleEffect::Stack::NormalItem, ItemIds::kCoin).empty());
            // A flight remembered from the first run would hold this one open for about as long as
            // the coin took.
            EXPECT_LT(finishedAt - start, 0.3) << "finished with its explosion";
        }
        EXPECT_EQ(pool->IdleActionCount(ItemIds::kTnt), 1u) << "one action, back in the pool";
        ExpectBalanced();
    }
}

TEST_F(RocketsTest, ChainedBoostersEachStartOnce) {
    // The rocket starts the TNT, whose blast reaches the rocket's own emptied cell and the vertical rocket,
    // whose rockets fly back over the TNT's cell.
    BuildCentred({"R G B Y R",  //
                  "G B Y R G",  //
                  "H Y T G B",  //
                  "Y R G B Y",  //
                  "R G V Y R"});
    // The tapped H is at {0, 2} and the T at {3, 2}. V at {2, 0} is one column and two rows from
    // the TNT, inside its reach of two.
    Tap({0, 2});
    RunUntilIdle();
    // A booster hit again while it is already exploding must not queue a second action, so each
    // count is exactly one.
    EXPECT_EQ(ActionsQueuedFor(ItemIds::kHorizontalRocket), 1);
    EXPECT_EQ(ActionsQueuedFor(ItemIds::kTnt), 1);
    EXPECT_EQ(ActionsQueuedFor(ItemIds::kVerticalRocket), 1);
    ExpectBalanced();
}

}  // namespace
}  // namespace gf::test
