// SPDX-License-Identifier: MIT
#include "game/board/IBoardItem.h"
#include "game/turn/MatchChecker.h"
#include "support/BoardFixture.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

// Checks how matches are classified, how changed cells are queued and which swap is offered as a
// hint. Each test draws a small board and puts its question straight to the match checker, without
// a swipe. Rows are drawn from the top down, so the last string is y = 0 and (0,0) is its first
// piece.
class MatchCheckerTest : public BoardFixture {};

TEST_F(MatchCheckerTest, ShapesDecideTheBooster) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Vector2Int origin;
        MatchType expected;
    };
    // The origin need not be where the arms cross: in the line whose end starts a column it is
    // (0,0) while the corner is (2,0), and TNT is still expected. Where shapes overlap the
    // stronger line decides, so five in a row stays a LightBall with a column crossing it. Rockets
    // lie across their line: four in a column give a horizontal one.
    const Case cases[] = {
        {"five in a row", {"R R R R R"}, {2, 0}, MatchType::LightBall},
        {"five in a row with a crossing column",
         {"- - R - -", "- - R - -", "R R R R R"},
         {2, 0},
         MatchType::LightBall},
        {"T at the origin", {"- R -", "- R -", "R R R"}, {1, 0}, MatchType::TNT},
        {"L with the corner at the origin", {"R - -", "R - -", "R R R"}, {0, 0}, MatchType::TNT},
        {"line whose end starts a column", {"- - R", "- - R", "R R R"}, {0, 0}, MatchType::TNT},
        {"four in a column", {"R", "R", "R", "R"}, {0, 0}, MatchType::HorizontalRocket},
        {"four in a row", {"R R R R"}, {1, 0}, MatchType::VerticalRocket},
        {"square from a corner", {"R R", "R R"}, {0, 0}, MatchType::Missile},
        {"three in a row", {"G R R R"}, {1, 0}, MatchType::Normal},
        {"three in a column", {"R", "R", "R"}, {0, 1}, MatchType::Normal},
        {"two only", {"R R G"}, {0, 0}, MatchType::None},
        {"a crate breaks the line", {"R X R R"}, {0, 0}, MatchType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.rows);
        EXPECT_EQ(manager->matchChecker()->CheckMatch(c.origin, true), c.expected);
        // Clears the scene so that the next row of the table is built on a fresh one.
        ResetScene();
    }
}

TEST_F(MatchCheckerTest, BusyItemsAndCellsEndTheLine) {
    Build({"R R R R"});
    // With (2,0) out of play only the reds at (0,0) and (1,0) are joined, one short of a match.
    board().Cells.At(2, 0).SetIsLocked(true);
    EXPECT_EQ(manager->matchChecker()->CheckMatch({0, 0}, true), MatchType::None);
    // The lock is lifted first so that the next result depends on the moving flag alone.
    board().Cells.At(2, 0).SetIsLocked(false);
    board().Cells.At(2, 0).BoardItem()->SetIsMoving(true);
    EXPECT_EQ(manager->matchChecker()->CheckMatch({0, 0}, true), MatchType::None);
    board().Cells.At(2, 0).BoardItem()->SetIsMoving(false);
    // With both flags cleared the same four reds match again, which shows that nothing else was
    // holding them back.
    EXPECT_EQ(manager->matchChecker()->CheckMatch({0, 0}, true), MatchType::VerticalRocket);
}

TEST_F(MatchCheckerTest, ACellReportedTwiceIsCheckedOnce) {
    Build({"R R G"});
    bus->Broadcast<GameEvents::OnItemMovementEnd>(Vector2Int{0, 0});
    bus->Broadcast<GameEvents::OnItemMovementEnd>(Vector2Int{0, 0});
    // Counted before any frame runs, so the queue has had no chance to be worked off.
    EXPECT_EQ(manager->matchChecker()->queuedCount(), 1u);
}

TEST_F(MatchCheckerTest, HintPrefersABoosterMergeFoundFirst) {
    Build({"R G R B", "T V G R"});
    MatchData match;
    // Fills match with the kind of move found; the result is empty when there is no move, hence
    // the assertion before it is read.
    const auto hint = manager->matchChecker()->FindMatchableSwap(match);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(match.MatchType, MatchType::Merge);
    EXPECT_EQ((Vector2Int{hint->x, hint->y}), (Vector2Int{0, 0}));
    EXPECT_EQ(hint->direction, ShakeDirection::Right);
}

TEST_F(MatchCheckerTest, HintFindsAPlainMoveAndNamesTheItemToMove) {
    Build({"G R B", "R G R"});
    MatchData match;
    const auto hint = manager->matchChecker()->FindMatchableSwap(match);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(match.MatchType, MatchType::Normal);
    // The red at (1,1) moves down into (1,0), between the other two reds.
    EXPECT_EQ((Vector2Int{hint->x, hint->y}), (Vector2Int{1, 1}));
    // x and y name the piece that moves, while this gives the cell at the other end of the swap,
    // one step down.
    EXPECT_EQ(hint->GetOrginalCell(), (Vector2Int{1, 0}));
}

}  // namespace
}  // namespace gf::test
