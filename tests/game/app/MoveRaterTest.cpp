// SPDX-License-Identifier: MIT
#include "game/app/MoveRater.h"
#include "game/turn/BoardManager.h"
#include "support/BoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gf::test {
namespace {

class MoveRaterTest : public BoardFixture {
protected:
    // Goals map an item id to the number still needed; id 0 is red on these boards. Each call
    // rates the current board with a new MoveRater, so one board can be rated against several
    // goals.
    std::vector<MoveRater::Move> Rate(std::map<int, int> goals) {
        return MoveRater(board(), *manager->matchChecker(), std::move(goals)).Moves();
    }
    static const MoveRater::Move& Best(const std::vector<MoveRater::Move>& moves) {
        // max_element expects a less-than, hence the swapped arguments: a ranks below b when b is
        // better. The list must not be empty, because the result is dereferenced unchecked.
        return *std::max_element(moves.begin(), moves.end(),
                                 [](const auto& a, const auto& b) { return b.BetterThan(a); });
    }
};

TEST_F(MoveRaterTest, TheSwapThatClearsGoalItemsBeatsOneThatClearsOthers) {
    Build({"R B R Y G", "B R B G Y", "Y G Y P G"});
    const auto moves = Rate({{0, 10}});
    const MoveRater::Move& best = Best(moves);
    EXPECT_FALSE(best.isTap);
    // Swapping the top row's first B with the R below it lines up three reds and also three blues,
    // yet only the reds count as hits.
    EXPECT_EQ(best.goalHits, 3) << "three reds in the top row";
    for (const auto& move : moves)
        EXPECT_GT(move.cellsReached, 0) << "swaps that only slide back are left out";
}

TEST_F(MoveRaterTest, GoalsAreCappedAtWhatTheyStillNeedAndBoostersReachFar) {
    Build({"R R H R R", "B G B G Y", "Y B Y P G"});
    struct Case {
        int redsNeeded;
        int expectedHits;
    };
    for (const Case c : {Case{10, 4}, Case{2, 2}}) {
        const auto moves = Rate({{0, c.redsNeeded}});
        const auto tap = std::find_if(moves.begin(), moves.end(), [](const auto& m) { return m.isTap; });
        ASSERT_NE(tap, moves.end());
        // Row 2 is the first string of the three, so y counts upwards from the bottom.
        EXPECT_EQ(tap->cell, (Vector2Int{2, 2}));
        EXPECT_EQ(tap->goalHits, c.expectedHits) << "the rocket clears its row";
        EXPECT_EQ(tap->cellsReached, 5);
    }
}

TEST_F(MoveRaterTest, MergesAndBoostersThatSetOffOthersCountTheirWholeReach) {
    Build({"G B G B G B G", "B G B G B G B", "G B T T B G B", "B G B G B G R", "G B G B G B G"});
    const auto moves = Rate({{0, 5}});
    const MoveRater::Move& best = Best(moves);
    EXPECT_TRUE(best.makesBooster) << "the TNT pair merges";
    EXPECT_EQ(best.goalHits, 1) << "the red at the edge is inside the 9 x 9 blast";
    // The board is 7 by 5, and a blast reaching four cells each way from the pair covers all 35.
    EXPECT_EQ(best.cellsReached, 35);
}

}  // namespace
}  // namespace gf::test
