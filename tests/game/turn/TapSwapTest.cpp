// SPDX-License-Identifier: MIT
#include "game/board/IBoardItem.h"
#include "game/board/items/BoardItemBase.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/turn/InputHandler.h"
#include "support/BoardFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace gf::test {
namespace {

using ::testing::ElementsAre;

// Tap one piece, then its neighbour: the two swap as if swiped.
class TapSwapTest : public BoardFixture {
protected:
    // The tap is carried out at the next fixed step.
    void TapAndStep(Vector2Int cell) {
        Tap(cell);
        // Until a step has run the tap is still pending, and Selected() would show the state from
        // before it.
        RunSeconds(0.04);
    }

    // Empty when no piece is selected.
    std::optional<Vector2Int> Selected() const { return manager->inputHandler()->selectedCell(); }

    // Null for an empty cell. The pointer follows the piece, not the cell, so a caller can keep it
    // and go on checking a piece that has since moved.
    BoardItemBase* ItemAt(Vector2Int cell) {
        IBoardItem* item = board().Cells.At(cell.x, cell.y).BoardItem();
        return item ? item->transform()->gameObject()->GetComponent<BoardItemBase>() : nullptr;
    }

    // Outlined, pulsing and the current selection; or plain at its own size.
    void ExpectSelected(BoardItemBase* item, bool selected) {
        // A fatal assertion in a helper leaves only the helper; the calling test runs on.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->spriteRenderer()->GetFloat(SpriteRenderer::kOutlineProperty), selected ? 1.f : 0.f);
        EXPECT_EQ(item->highlightShake().IsActive(), selected);
        // The scale is compared only at rest, since the pulse changes it while the piece is
        // selected. Exact equality means that letting go must restore the size and not merely stop
        // the pulse.
        if (!selected) {
            EXPECT_EQ(item->transform()->localScale, Vector3::One());
        }
    }

    // What a move leaves: the rows, the moves spent, and the frames a swap was animating.
    struct Outcome {
        std::vector<std::string> rows;
        int moves;
        int swapFrames;
    };
    // Steps 120 frames by hand to count those in which a swap is under way, then lets the board
    // settle before reading the rows and moves. movesSpent is a running total, so callers
    // comparing two runs set it to zero before each.
    Outcome RunMove() {
        int swapFrames = 0;
        for (int frame = 0; frame < 120; ++frame) {
            engine.RunFrame();
            swapFrames += manager->inputHandler()->isSwiping();
        }
        RunUntilIdle();
        return {Rows(), movesSpent, swapFrames};
    }
};

TEST_F(TapSwapTest, ATappedPairSwapsByTheRulesOfASwipe) {
    // moves and swaps are separate because a swap that finds no match is animated there and back
    // yet spends 0 moves, while a swap with a crate never starts and gives 0 swap frames.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        Vector2Int from;
        Dir direction;
        Vector2Int to;
        int moves;
        bool swaps;
    } cases[] = {
        {"a match stands", {"G B R Y", "B R G B", "R G R Y"}, {1, 1}, Dir::Down, {1, 0}, 1, true},
        {"no match goes back", {"R G B Y", "G B Y R"}, {0, 0}, Dir::Right, {1, 0}, 0, true},
        {"a crate does not swap", {"R X B", "G R Y"}, {0, 1}, Dir::Right, {1, 1}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        movesSpent = 0;
        Build(c.rows);
        RunUntilIdle();
        Swipe(c.from, c.direction);
        const Outcome swiped = RunMove();

        // The same board is built again so that the tapped run starts exactly as the swiped one
        // did.
        ResetScene();
        movesSpent = 0;
        Build(c.rows);
        RunUntilIdle();
        TapAndStep(c.from);
        EXPECT_EQ(Selected(), std::optional(c.from));
        // A plain Tap, without stepping: frames run here would be missing from RunMove's count,
        // and the comparison with the swipe would be off.
        Tap(c.to);
        const Outcome tapped = RunMove();

        EXPECT_EQ(tapped.rows, swiped.rows);
        EXPECT_EQ(tapped.moves, c.moves);
        EXPECT_EQ(swiped.moves, c.moves);
        EXPECT_EQ(tapped.swapFrames, swiped.swapFrames);
        EXPECT_EQ(tapped.swapFrames > 0, c.swaps);
        EXPECT_EQ(Selected(), std::nullopt);
        ExpectSettled();
    }
}

TEST_F(TapSwapTest, ABoosterTapStillFiresWhileAPieceIsSelected) {
    AnalyticsHelper::ClearRecordedEvents();
    Build({"R G B", "G V R"});
    TapAndStep({0, 0});
    // Fetched before the rocket fires; the green stands in column 0 and the rocket clears only
    // column 1, so it is still there to be checked.
    BoardItemBase* green = ItemAt({0, 0});
    TapAndStep({1, 0});  // the rocket beside it goes off: no swap with it
    EXPECT_EQ(movesSpent, 1);
    EXPECT_EQ(Selected(), std::nullopt);
    ExpectSelected(green, false);
    RunUntilIdle();
    EXPECT_THAT(Rows(), ElementsAre("R - B", "G - R"));
    for (const auto& event : AnalyticsHelper::RecordedEvents()) EXPECT_NE(event.name, "swap_item");
}

TEST_F(TapSwapTest, TappingAgainOrFarAwayMovesOrDropsTheSelection) {
    Build({"R G B Y", "G B Y R"});
    BoardItemBase* first = ItemAt({0, 0});
    TapAndStep({0, 0});
    ExpectSelected(first, true);
    RunSeconds(0.5);  // the pulse runs

    TapAndStep({3, 1});  // not a neighbour: the far piece is the new choice
    EXPECT_EQ(Selected(), std::optional(Vector2Int{3, 1}));
    // After half a second of pulsing this also shows that the piece got its own size back.
    ExpectSelected(first, false);
    ExpectSelected(ItemAt({3, 1}), true);

    TapAndStep({3, 1});  // the selected piece again: let go
    EXPECT_EQ(Selected(), std::nullopt);
    ExpectSelected(ItemAt({3, 1}), false);
    EXPECT_EQ(movesSpent, 0);
    EXPECT_THAT(Rows(), ElementsAre("R G B Y", "G B Y R"));
}

TEST_F(TapSwapTest, TheSelectionClearsWhenTheBoardChangesUnderIt) {
    // The changes capture this, so bus and level are read when a change runs, after ResetScene()
    // has prepared the scene for that case.
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"input locked", [this] { bus->Broadcast<GameEvents::OnBoardLock>(); }},
        {"player input locked", [this] { bus->Broadcast<GameEvents::OnPlayerInputLock>(); }},
        {"level won", [this] { level->DebugCompleteLevel(); }},
        {"out of moves", [this] { bus->Broadcast<GameEvents::OnMoveCountChanged>(-level->moveCount()); }},
        {"the piece below is cleared",
         [this] {
             // Clears (0,0), directly under the selected piece at (0,1), which then has a gap to
             // fall into.
             bus->Broadcast<GameEvents::AddItemToRemoveFromBoard>(Vector2Int{0, 0});
         }},
        {"a swipe elsewhere",
         [this] {
             Swipe({2, 0}, Dir::Right);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        Build({"R G B Y", "G B Y R"});
        TapAndStep({0, 1});
        // Kept as a pointer because the piece may have left (0,1) by the time its outline and
        // pulse are checked.
        BoardItemBase* selected = ItemAt({0, 1});
        // Makes sure there is a selection to lose; otherwise the check after the change would pass
        // on a tap that never took.
        ASSERT_EQ(Selected(), std::optional(Vector2Int{0, 1}));
        RunSeconds(0.3);
        c.change();
        RunSeconds(0.04);
        EXPECT_EQ(Selected(), std::nullopt);
        EXPECT_EQ(selected->spriteRenderer()->GetFloat(SpriteRenderer::kOutlineProperty), 0.f);
        EXPECT_FALSE(selected->highlightShake().IsActive());
    }
}

}  // namespace
}  // namespace gf::test
