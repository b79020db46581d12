// SPDX-License-Identifier: MIT
#include "engine/core/Time.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemIds.h"
#include "game/core/LogUtil.h"
#include "support/BoardFixture.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

namespace gf::test {
namespace {

using ::testing::ElementsAreArray;

// One action request: the cell, the item id, the second value and the fixed time it was made at.
struct Fired {
    Vector2Int cell;
    int id;
    int value2;
    double time;
};

// Drives booster merges by swiping one piece onto another and checks which actions follow, where
// and when. A test calls Start, then Merge, then runs frames; Start attaches the recorder whose
// callback fills fired and mergeTimes, and the checks measure delays from the merge time. Scenes
// rebuilt inside one test must clear both lists themselves.
class MergeActionsTest : public BoardFixture {
protected:
    MergeActionsTest() { LogUtil::SetLogEnabled(true); }
    // The log switch is global, so it is turned off again for the tests that follow.
    ~MergeActionsTest() override { LogUtil::SetLogEnabled(false); }

    // A board of w x h colour items without a match, with the given tokens placed over it.
    static std::vector<std::string> Drawn(int w, int h,
                                          const std::map<std::pair<int, int>, std::string>& placed) {
        static const char* colours[] = {"R", "G", "B", "Y", "P"};
        std::vector<std::string> rows;
        // Rows are produced from the highest y down, the order Build reads them in, while the keys
        // of placed are (x, y) with y counted from the bottom.
        for (int y = h - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < w; ++x) {
                const auto found = placed.find({x, y});
                // The colour index moves by 1 along a row and by 2 up a column, so direct
                // neighbours differ and no line can form. Cell (1,2) gives (1 + 4) % 5 = 0, which
                // is R.
                row += (x ? " " : "") + (found != placed.end() ? found->second : colours[(x + 2 * y) % 5]);
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Builds the board, fills the merge stacks and starts recording.
    void Start(const std::vector<std::string>& rows) {
        Build(rows);
        pool->InitializeStacks({}, 0, 0);
        // Created after the board is built, so that setting up the scene leaves nothing in the
        // lists.
        recorder = std::make_unique<EventRecorder>(bus);
        recorder->Listen<GameEvents::AddActionToHandle>();
        recorder->Listen<GameEvents::AddMergeActionToHandle>();
        recorder->Listen<GameEvents::OnBoardShake>();
        // The time is taken inside the callback, as the event is sent, which is why requests from
        // one step carry exactly the same value.
        recorder->onRecord = [this](const EventRecorder::Record& r) {
            if (r.event == GameEvents::AddActionToHandle)
                fired.push_back({{r.args[0], r.args[1]}, r.args[2], r.args[3], Time::time()});
            if (r.event == GameEvents::AddMergeActionToHandle) mergeTimes.push_back(Time::time());
        };
    }

    // Swipes and runs until the merge has been requested.
    void Merge(Vector2Int from, Dir dir) {
        const size_t before = mergeTimes.size();
        Swipe(from, dir);
        // A swap takes some frames before the merge is asked for. The loop gives up after 120, and
        // the check below then reports the missing merge.
        for (int frame = 0; frame < 120 && mergeTimes.size() == before; ++frame) engine.RunFrame();
        ASSERT_EQ(mergeTimes.size(), before + 1) << "no merge from " << from.x << "," << from.y;
    }

    // The booster actions requested so far (colour items exploding are left out).
    std::vector<Fired> Boosters() const {
        std::vector<Fired> found;
        for (const Fired& f : fired) {
            // Booster ids start at the TNT's 100, above the colours and the crate.
            if (f.id >= ItemIds::kTnt) found.push_back(f);
        }
        return found;
    }

    // Every lock returned and every object the pool lent is on the board.
    void ExpectBalanced() {
        ExpectSettled();
        int onBoard = 0;
        for (const Cell& cell : board().Cells.values())
            onBoard +=
                (cell.HasItem() ? 1 : 0) + (cell.HasUnderLayItem() ? 1 : 0) + (cell.HasOverLayItem() ? 1 : 0);
        EXPECT_EQ(pool->LentItemCount(), onBoard);
    }

    std::unique_ptr<EventRecorder> recorder;
    std::vector<Fired> fired;
    std::vector<double> mergeTimes;
};

TEST_F(MergeActionsTest, RocketOntoTntAndTntOntoRocketBothCrossOnTheCellDraggedOnto) {
    struct Case {
        Vector2Int from;
        Dir dir;
        Vector2Int centre;
    };
    // A horizontal rocket at (1,2), a TNT at (2,2).
    for (const Case c : {Case{{1, 2}, Dir::Right, {2, 2}}, Case{{2, 2}, Dir::Left, {1, 2}}}) {
        SCOPED_TRACE(testing::Message() << "dragged from " << c.from.x << "," << c.from.y);
        ResetScene();
        // ResetScene does not touch these lists, and mergeTimes[0] has to belong to the case being
        // run.
        fired.clear();
        mergeTimes.clear();
        LogCapture log;
        Start(Drawn(5, 5, {{{1, 2}, "H"}, {{2, 2}, "T"}}));
        Merge(c.from, c.dir);
        const Vector2Int other = c.centre == Vector2Int{2, 2} ? Vector2Int{1, 2} : Vector2Int{2, 2};
        RunSeconds(0.9);
        EXPECT_TRUE(Boosters().empty()) << "the pieces spin for a second first";
        // Both cells stay locked while the pieces spin, so nothing can fall into them or be
        // swapped with them before the rockets start.
        EXPECT_EQ(board().Cells.At(c.centre.x, c.centre.y).LockCount(), 1);
        EXPECT_EQ(board().Cells.At(other.x, other.y).LockCount(), 1);
        RunUntilIdle();

        const std::vector<Fired> rockets = Boosters();
        // Two rockets start at the centre, one horizontal and one vertical, and one from each of
        // the four direct neighbours. The centre is inside the 5 x 5 board in both cases, so none
        // is dropped.
        ASSERT_EQ(rockets.size(), 6u);
        EXPECT_EQ(rockets[0].cell, c.centre);
        EXPECT_EQ(rockets[0].id, ItemIds::kHorizontalRocket);
        EXPECT_EQ(rockets[1].cell, c.centre);
        EXPECT_EQ(rockets[1].id, ItemIds::kVerticalRocket);
        for (const Fired& f : rockets) {
            EXPECT_EQ(f.value2, ItemIds::kNone);
            EXPECT_NEAR(f.time - mergeTimes[0], 1.0, 0.05);
        }

        // The same instance number in both lines.
        std::smatch init;
        std::string initLine;
        for (const auto& line : log.lines()) {
            if (std::regex_match(line.text, init,
                                 std::regex(R"((\d+) tnt_rocket action initialized False)"))) {
                // The number is copied at once, because the match only points into the text of the
                // line.
                initLine = init[1];
            }
        }
        ASSERT_FALSE(initLine.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Info, initLine + " tnt rocket executed"));
        ExpectBalanced();
    }
}

TEST_F(MergeActionsTest, TntRocketCrossFiresOnlyAtCellsOnTheBoard) {
    struct Case {
        const char* where;
        Vector2Int rocket;
        Dir dir;  // onto the TNT
        Vector2Int tnt;
        size_t cells;
    };
    // A full cross has five cells. The top row loses the one above, the left column the one to the
    // left, and the corner (0,0) keeps itself, (1,0) and (0,1).
    const Case cases[] = {{"middle", {1, 2}, Dir::Right, {2, 2}, 5},
                          {"top row", {1, 4}, Dir::Right, {2, 4}, 4},
                          {"left column", {0, 1}, Dir::Up, {0, 2}, 4},
                          {"corner", {1, 0}, Dir::Left, {0, 0}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ResetScene();
        fired.clear();
        mergeTimes.clear();
        Start(Drawn(5, 5, {{{c.rocket.x, c.rocket.y}, "V"}, {{c.tnt.x, c.tnt.y}, "T"}}));
        Merge(c.rocket, c.dir);
        RunUntilIdle();
        std::set<std::pair<int, int>> cells;
        for (const Fired& f : Boosters()) {
            // Larger of the two distances, so a start further than one cell from the TNT fails;
            // the count of distinct cells below then settles the shape.
            EXPECT_LE(std::max(std::abs(f.cell.x - c.tnt.x), std::abs(f.cell.y - c.tnt.y)), 1);
            cells.insert({f.cell.x, f.cell.y});
        }
        EXPECT_EQ(cells.size(), c.cells);
        EXPECT_EQ(Boosters().size(), c.cells + 1) << "two rockets start at the centre";
        ExpectBalanced();
    }
}

TEST_F(MergeActionsTest, LightBallPairClearsTheWholeBoardRingByRingAfterTheWait) {
    Start(Drawn(8, 10, {{{3, 4}, "L"}, {{4, 4}, "L"}}));
    Merge({3, 4}, Dir::Right);
    // Just short of the 2.5 second wait, to show that no item is hit early.
    RunSeconds(2.4);
    EXPECT_TRUE(fired.empty());
    RunUntilIdle();

    // Each item is hit once (those above the emptied cells have fallen meanwhile, one even into the centre);
    // all cells of a ring in the same step, a ring every 0.075 s rounded up to steps, plus the hitting step.
    const Vector2Int centre{4, 4};
    std::map<std::pair<int, int>, int> hits;
    std::map<int, std::set<double>> ringTimes;
    for (const Fired& f : fired) {
        ++hits[{f.cell.x, f.cell.y}];
        // A ring is the larger of the horizontal and vertical distance: (7,0) is 3 across and 4
        // down, so it belongs to ring 4.
        ringTimes[std::max(std::abs(f.cell.x - centre.x), std::abs(f.cell.y - centre.y))].insert(f.time);
    }
    // The two light balls are used up by the merge, which leaves 78 of the 80 pieces to be hit.
    EXPECT_EQ(hits.size(), 8u * 10u - 2u);
    for (const auto& [cell, count] : hits) EXPECT_EQ(count, 1) << cell.first << "," << cell.second;
    // From (4,4) the distance goes up to 5, at y = 9, so rings 0 to 5 exist. With all six present,
    // reading the first time of ring 0 below is valid.
    ASSERT_EQ(ringTimes.size(), 6u);
    const double start = *ringTimes[0].begin();
    EXPECT_GE(start - mergeTimes[0], 2.5);
    EXPECT_LT(start - mergeTimes[0], 2.5 + 0.06);
    for (const auto& [ring, times] : ringTimes) {
        // The times are compared exactly: a second value in the set would mean that the ring was
        // spread over more than one step.
        ASSERT_EQ(times.size(), 1u) << "ring " << ring;
        EXPECT_NEAR(*times.begin() - start, 0.1 * ring, 1e-3) << "ring " << ring;
    }
    EXPECT_THAT(Rows(), ElementsAreArray(std::vector<std::string>(10, "- - - - - - - -")));
    ExpectBalanced();
}

TEST_F(MergeActionsTest, ForwardingMergesStartTheBoosterActionsAtTheCellDraggedOnto) {
    struct Case {
        const char* dragged;
        const char* target;
        std::vector<std::pair<int, int>> expected;  // (id, value2), in order
    };
    const Case cases[] = {
        {"L", "H", {{103, 101}}},
        {"V", "L", {{103, 102}}},
        {"L", "T", {{103, 100}}},
        {"M", "L", {{103, 104}}},
        {"M", "M", {{104, -1}, {104, -1}, {104, -1}}},
        {"H", "M", {{104, 101}}},
        {"M", "V", {{104, 102}}},
        {"T", "M", {{104, 100}}},
        {"V", "H", {{101, 0}, {102, 0}}},
        {"H", "H", {{101, 0}, {102, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " onto " + c.target);
        ResetScene();
        fired.clear();
        mergeTimes.clear();
        Start(Drawn(5, 5, {{{1, 2}, c.dragged}, {{2, 2}, c.target}}));
        Merge({1, 2}, Dir::Right);
        RunUntilIdle();
        const std::vector<Fired> boosters = Boosters();
        // The actions that are started may set off more boosters of their own, so only the leading
        // requests are compared, in order.
        ASSERT_GE(boosters.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(boosters[i].cell, (Vector2Int{2, 2}));
            EXPECT_EQ(boosters[i].id, c.expected[i].first);
            EXPECT_EQ(boosters[i].value2, c.expected[i].second);
            // These merges pass the work on at once, unlike the TNT and rocket pair, which waits a
            // second.
            EXPECT_LT(boosters[i].time - mergeTimes[0], 0.05);
        }
        // An ordinary item may have fallen into the source cell by now, but the dragged booster
        // must be gone.
        EXPECT_FALSE(board().Cells.At(1, 2).HasItem() && board().Cells.At(1, 2).BoardItem()->IsBooster());
        const int a = IdOf(c.dragged);
        const int b = IdOf(c.target);
        // An instance may be filed under either order of the two ids, so both entries are added.
        // For equal ids they are the same entry, and adding them would count it twice.
        EXPECT_EQ(a == b ? pool->IdleMergeActionCount(a, a)
                         : pool->IdleMergeActionCount(a, b) + pool->IdleMergeActionCount(b, a),
                  static_cast<size_t>(ObjectPool::kMergeActionsPerPair))
            << "the instance went back to its entry";
        ExpectBalanced();
    }
}

TEST_F(MergeActionsTest, AFourthTntPairWhileThreeRunDoesNothingAndBothTntsAreGone) {
    // Four pairs ten cells apart on one row, so no blast reaches another pair.
    std::map<std::pair<int, int>, std::string> placed;
    // The merge centres are columns 1, 11, 21 and 31. A blast reaches four columns to each side,
    // so the first ends at column 5, well before the next pair at 10.
    for (int pair = 0; pair < 4; ++pair) {
        placed[{10 * pair, 0}] = "T";
        placed[{10 * pair + 1, 0}] = "T";
    }
    Start(Drawn(40, 1, placed));
    for (int pair = 0; pair < 4; ++pair) Merge({10 * pair, 0}, Dir::Right);
    // The three instances must still be in use when the fourth pair merges; if one had come back,
    // the fourth would get it and blast as well.
    EXPECT_LT(mergeTimes.back() - mergeTimes.front(), 0.55) << "the first is still waiting";
    EXPECT_EQ(pool->IdleMergeActionCount(100, 100), 0u);
    RunUntilIdle();

    // One shake for each blast that took place, so the fourth merge left no trace here.
    EXPECT_EQ(recorder->Of(GameEvents::OnBoardShake).size(), 3u);
    // Three 9 x 9 blasts centred on columns 1, 11 and 21; the fourth pair is gone and left its row alone.
    for (int x = 0; x < 40; ++x) {
        const bool blasted = std::abs(x - 1) <= 4 || std::abs(x - 11) <= 4 || std::abs(x - 21) <= 4;
        const bool fourthPair = x == 30 || x == 31;
        // Columns 6, 16, 26 to 29 and 32 to 39 keep their items. Column 32, right beside the
        // fourth pair, would be empty if that pair had exploded.
        EXPECT_EQ(board().Cells.At(x, 0).HasItem(), !blasted && !fourthPair) << x;
    }
    // The three used instances are back, and the refused merge neither added nor lost one.
    EXPECT_EQ(pool->IdleMergeActionCount(100, 100), 3u);
    ExpectBalanced();
}

}  // namespace
}  // namespace gf::test
