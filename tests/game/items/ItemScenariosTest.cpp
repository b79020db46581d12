// SPDX-License-Identifier: MIT
#include "ItemsFixture.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/board/items/DarkGrassUnderlayBoardItem.h"
#include "game/board/items/GeneratorItem.h"
#include "game/board/items/LightBallBooster.h"

#include <algorithm>
#include <cmath>

namespace gf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Follows board items through sequences that a single call cannot show: repeated hits, covers
// taken away, goals that change, and animations that play out over time. A test builds its items
// through the fixture, acts on them in order and then checks the recorded journal together with
// the state of cells, pool, level or tweens. Time moves only when a test steps it, either through
// RunSeconds or by driving the tween manager directly. Frame steps and fixed steps are separate,
// and several tests run a frame step first to show that it moves nothing.
constexpr int _ = kEmpty;
constexpr Vector2Int kCell{1, 2};

class ItemScenarios : public ItemsFixture {};

struct ColourCase {
    const char* name;
    // The last inner list is the bottom row and _ marks an empty cell. {{4}, {3}} is thus one
    // column with 3 at the bottom and 4 above it.
    std::vector<std::vector<int>> rowsTopFirst;
    // Colours that may not be chosen, however often they occur.
    std::vector<int> skip;
    // The chosen colour id, or -1 when no colour qualifies.
    int expected;
};

// Cells are visited column by column from the left, each from the bottom, and the first colour met
// wins a tie. For {{1, 2}, {2, 1}} the visit gives 2, 1, 1, 2: both occur twice and 2 came first,
// so 2 is chosen. With 2 skipped the answer is 1.
TEST_F(ItemScenarios, LightBallColourChoice) {
    const ColourCase cases[] = {
        // Columns from the left come first: row order would meet 1 first.
        {"column order breaks ties", {{2, _}, {_, 1}}, {}, 2},
        {"each column from the bottom", {{4}, {3}}, {}, 3},
        {"a later equal count does not win", {{1, 2}, {2, 1}}, {}, 2},
        {"the largest count wins over the first met", {{2, 2, 2}, {1, _, _}}, {}, 2},
        {"ids being cleared are skipped", {{1, 2}, {2, 1}}, {2}, 1},
        {"only ids 0 to 4 count", {{8, 8, 8, 100}, {5, 5, 9, 0}}, {}, 0},
        {"no colour at all", {{8, 100}, {5, _}}, {}, -1},
        {"every colour skipped", {{1, 3}}, {3, 1}, -1},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh board keeps the items of the previous row out of the count.
        board = Board(5, 5);
        FillItems(c.rowsTopFirst);
        EXPECT_EQ(LightBallBooster::MostFrequentColour(&board, c.skip), c.expected);
    }
    // A null board is accepted and gives the same -1 as a board without colours.
    EXPECT_EQ(LightBallBooster::MostFrequentColour(nullptr, {}), -1);
}

// The board has three 1s, two 2s and one 3. Each ball takes the most frequent colour not yet
// claimed and adds it to the shared list, so the next ball must choose another.
TEST_F(ItemScenarios, ExplodedLightBallsTakeDifferentColoursAndClaimThem) {
    FillItems({{1, 1, 1}, {2, 2, 3}});
    BoardItemBase* first = Make("LightBallBooster", 103, {4, 4});
    BoardItemBase* second = Make("LightBallBooster", 103, {4, 3});
    BoardItemBase* third = Make("LightBallBooster", 103, {4, 2});
    // Claims 3 in advance. After the first two balls take 1 and 2, the third has no colour left:
    // it is still removed and marked exploding, but sends no action.
    level->goals().ItemsGettingMatchedByLightBall = {3};

    first->OnExplode(-1);
    second->OnExplode(-1);
    third->OnExplode(-1);

    EXPECT_THAT(journal, ElementsAre(Remove({4, 4}), Action({4, 4}, 103, 1), Remove({4, 3}),
                                     Action({4, 3}, 103, 2), Remove({4, 2})));
    EXPECT_THAT(level->goals().ItemsGettingMatchedByLightBall, ElementsAre(3, 1, 2));
    EXPECT_TRUE(third->IsExploding());
}

// In a swap the partner decides the colour, so the claim list does not block it. The list must
// still hold 2 just once afterwards, not a second entry.
TEST_F(ItemScenarios, SwappedLightBallClearsTheColourEvenIfAnotherIsClearingIt) {
    FillItems({{1, 1, 2}});
    BoardItemBase* ball = Make("LightBallBooster", 103, {3, 3});
    BoardItemBase* colour = Make("MatchItem", 2, {3, 4});
    level->goals().ItemsGettingMatchedByLightBall = {2};

    ball->OnSwap(ball, colour);

    EXPECT_THAT(journal, ElementsAre(Remove({3, 3}), Action({3, 3}, 103, 2)));
    EXPECT_THAT(level->goals().ItemsGettingMatchedByLightBall, ElementsAre(2));
}

TEST_F(ItemScenarios, DarkGrassTakesTwoHits) {
    auto* grass = dynamic_cast<DarkGrassUnderlayBoardItem*>(
        Make("DarkGrassUnderlayBoardItem", 402, kCell, Layer::Underlay, {}, "light-grass"));
    ASSERT_NE(grass, nullptr);
    // Keeps the real sound in the journal. The first hit has to play exactly the bush sound, which
    // a merged entry could not show.
    mergeGrassSounds = false;

    grass->OnExplode(-1);

    EXPECT_THAT(journal, ElementsAre(Action(kCell, 402, 0), Sound(SFXClips::BushSound)));
    EXPECT_TRUE(grass->IsInStageTwo());
    EXPECT_FALSE(grass->IsExploding());
    // The first hit changes the sprite to the one handed to Make, while the item keeps its cell
    // and stays out of the pool.
    EXPECT_EQ(grass->spriteRenderer()->sprite, "light-grass");
    EXPECT_EQ(board.Cells.At(kCell.x, kCell.y).UnderLayBoardItem(), grass);
    EXPECT_EQ(pool->IdleItemCount(402), 0u);
    journal.clear();

    grass->OnExplode(-1);

    ASSERT_EQ(journal.size(), 3u);
    // The second hit draws its sound at random, so either one is accepted.
    EXPECT_TRUE(journal[0] == Sound(SFXClips::GrassSound) || journal[0] == Sound(SFXClips::BushSound));
    // The last action goes out under 401, the id the light grass uses, while the goal and the pool
    // still count the item as 402.
    EXPECT_EQ(journal[1], Action(kCell, 401, 0));
    EXPECT_EQ(journal[2], Goal(kCell, 402));
    EXPECT_TRUE(grass->IsExploding());
    EXPECT_FALSE(board.Cells.At(kCell.x, kCell.y).HasUnderLayItem());
    EXPECT_EQ(pool->IdleItemCount(402), 1u);
    EXPECT_EQ(grass->gameObject()->parent(), pool->gameObject());
    journal.clear();

    // The item is already in the pool and still marked exploding, so a late hit must not count the
    // goal or return it again.
    grass->OnExplode(-1);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ItemScenarios, RemovedUnderlayGoesBackToThePoolAndLeavesItsCell) {
    BoardItemBase* grass = Make("LightGrassUnderLayBoardItem", 401, kCell, Layer::Underlay);
    Make("MatchItem", 1, kCell);

    grass->OnExplode(-1);

    EXPECT_EQ(pool->IdleItemCount(401), 1u);
    EXPECT_FALSE(grass->gameObject()->activeSelf());
    const Cell& cell = board.Cells.At(kCell.x, kCell.y);
    EXPECT_FALSE(cell.HasUnderLayItem());
    EXPECT_TRUE(cell.HasItem());
}

TEST_F(ItemScenarios, LightGrassSoundIsGrassOrBushWithBothDrawn) {
    // A fixed seed makes the 40 draws the same on each run, so the counts below cannot vary by
    // chance.
    Random::Global().InitState(11);
    // The cells repeat after 25 items: i = 7 gives {2, 1} and i = 25 gives {0, 0} again. That
    // works because each item explodes at once and leaves its cell before the next one needs it.
    for (int i = 0; i < 40; ++i) Make("LightGrassUnderLayBoardItem", 401, {i % 5, i / 5 % 5})->OnExplode(-1);
    ASSERT_EQ(sounds.size(), 40u);
    const auto grass = std::count(sounds.begin(), sounds.end(), SFXClips::GrassSound);
    const auto bush = std::count(sounds.begin(), sounds.end(), SFXClips::BushSound);
    EXPECT_EQ(grass + bush, 40);
    EXPECT_GT(grass, 5);
    EXPECT_GT(bush, 5);
}

TEST_F(ItemScenarios, OverlayShowsItsBurstFromThePool) {
    GameObject* parent = GameObject::Create("board");
    parent->transform()->localPosition = {2.f, 1.f, 0.f};
    BoardItemBase* cover = Make("OverlayBoardItem", 300, kCell, Layer::Overlay);
    cover->gameObject()->SetParent(parent);
    cover->transform()->localPosition = {0.5f, 0.25f, 0.f};

    cover->OnExplode(-1);
    // The second hit must not produce another burst, hence the single entry expected below.
    cover->OnExplode(-1);

    const auto bursts = Effects(ItemParticleEffect::Stack::NormalItem);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->ItemID, 300);
    // The burst appears at the cover's world position, parent plus local offset: 2 + 0.5 and 1 +
    // 0.25. Using the local position would give 0.5 and 0.25.
    EXPECT_EQ(bursts[0]->transform()->position(), Vector3(2.5f, 1.25f, 0.f));
}

TEST_F(ItemScenarios, CoveredObstacleStaysHittableUntilTheCoverGoes) {
    for (const char* kind : {"StoneObstacleBoardItem", "EggObstacleBoardItem", "GoldbirdObstacleBoardItem"}) {
        SCOPED_TRACE(kind);
        board = Board(5, 5);
        journal.clear();
        BoardItemBase* obstacle = Make(kind, 201, kCell);
        Make("StoneOverlayBoardItem", 301, kCell, Layer::Overlay);

        obstacle->OnExplode(-1);
        obstacle->OnExplode(-1);
        EXPECT_FALSE(obstacle->IsExploding());
        // Clears the cell directly instead of exploding the cover, which would add the cover's own
        // sound and action to the journal.
        board.Cells.At(kCell.x, kCell.y).SetOverLayItem(nullptr);
        obstacle->OnExplode(-1);
        obstacle->OnExplode(-1);

        // Four hits give three actions: two without sound under the cover, one with sound after it
        // is gone, and none from the last, as the obstacle is then exploding.
        EXPECT_THAT(journal, ElementsAre(Action(kCell, 201, 0), Action(kCell, 201, 0),
                                         Sound(SFXClips::StoneBreakingSound), Action(kCell, 201, 0)));
        EXPECT_TRUE(obstacle->IsExploding());
    }
}

TEST_F(ItemScenarios, GeneratorAnswersOnlyWhileItsGoalIsOpen) {
    BoardItemBase* box = Make("MailBoxItem", 501, kCell);
    box->OnExplode(-1);  // no goals at all
    level->SetGoals({501, 3}, {1, 4});
    box->OnExplode(-1);
    // Goal 3 is still open with 4 to go, but the box looks at its own count, which is now 0. A
    // negative count, tried next, is treated as reached too.
    level->SetGoals({501, 3}, {0, 4});
    box->OnExplode(-1);
    level->SetGoals({501}, {-1});
    box->OnExplode(-1);

    EXPECT_THAT(journal, ElementsAre(Action(kCell, 501, -1), Sound(SFXClips::MailBoxSound)));
    EXPECT_FALSE(box->IsExploding());
}

TEST_F(ItemScenarios, HighlightOutlinesAndShakesUntilSwitchedOff) {
    BoardItemBase* item = Make("MatchItem", 1, kCell);
    item->Highlight(0.49f);
    EXPECT_EQ(item->spriteRenderer()->GetFloat("_IsOutlineEnabled"), 0.f);
    EXPECT_FALSE(item->highlightShake().IsActive());

    // The switch point itself counts as on: 0.5 highlights, 0.49 does not.
    item->Highlight(0.5f);
    EXPECT_EQ(item->spriteRenderer()->GetFloat("_IsOutlineEnabled"), 1.f);
    Tweens::Manager().RunFrame(0.3f, 0.3f);
    EXPECT_EQ(item->transform()->localScale, Vector3::One());  // it runs on the fixed step only
    float largest = 0.f;
    for (int i = 0; i < 150; ++i) {
        RunSeconds(0.02);
        largest = std::max(largest, std::abs(item->transform()->localScale.x - 1.f));
    }
    // Endless: still running after three seconds, and it did move the scale (never past its strength).
    EXPECT_TRUE(item->highlightShake().IsActive());
    EXPECT_GT(largest, 0.f);
    EXPECT_LE(largest, BoardItemBase::kHighlightShakeStrength + 1e-4f);

    // Keeps a handle to this very tween, so its end can be checked after the highlight is switched
    // off.
    const Tween shake = item->highlightShake();
    item->Highlight(0.f);
    EXPECT_EQ(item->spriteRenderer()->GetFloat("_IsOutlineEnabled"), 0.f);
    EXPECT_FALSE(shake.IsActive());
    // The shake is stopped rather than run to its end, so the scale stays where the last step left
    // it.
    EXPECT_FALSE(shake.IsComplete());
    const Vector3 frozen = item->transform()->localScale;
    RunSeconds(0.5);
    EXPECT_EQ(item->transform()->localScale, frozen);
}

// The manager is stepped by hand here: at 50 Hz the samples of a ten-swing 0.2 s punch all fall
// on its zero crossings, so the swing is measured at a finer step.
TEST_F(ItemScenarios, ClickWobbleTurnsOnTheFixedStepAndClearsItsMarkWhenDone) {
    TweenManager& tweens = Tweens::Manager();
    for (const char* kind : {"StoneObstacleBoardItem", "GeneratorItem"}) {
        SCOPED_TRACE(kind);
        BoardItemBase* item = Make(kind, 500, kCell);
        // The manager is shared, so the test compares with the count before the click instead of
        // assuming a total.
        const int before = tweens.activeCount();
        item->OnClick(&board, kCell);
        item->OnClick(&board, kCell);  // ignored while it wobbles
        EXPECT_TRUE(item->IsClicked());
        EXPECT_EQ(tweens.activeCount(), before + 1);

        tweens.RunFrame(0.1f, 0.1f);
        EXPECT_EQ(item->transform()->localEulerAngles.z, 0.f);  // frames do not move it

        float largest = 0.f;
        // 39 steps of 0.005 s reach 0.195 s, just short of the 0.2 s wobble, so the mark must
        // still be set. The next step of 0.006 s passes the end at 0.201 s.
        for (int i = 0; i < 39; ++i) {
            tweens.RunFixedStep(0.005f);
            largest = std::max(largest, std::abs(item->transform()->localEulerAngles.z));
        }
        EXPECT_GT(largest, 10.f);
        EXPECT_LE(largest, BoardItemBase::kWobbleDegrees + 1e-3f);
        EXPECT_TRUE(item->IsClicked());
        tweens.RunFixedStep(0.006f);
        EXPECT_FALSE(item->IsClicked());
        EXPECT_EQ(item->transform()->localEulerAngles.z, 0.f);
    }
}

TEST_F(ItemScenarios, WobbleIsIgnoredWhileBusy) {
    using Setter = void (*)(BoardItemBase&);
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // type.
    const std::pair<const char*, Setter> guards[] = {
        {"moving", [](BoardItemBase& i) { i.SetIsMoving(true); }},
        {"exploding", [](BoardItemBase& i) { i.SetIsExploding(true); }},
        {"matching", [](BoardItemBase& i) { i.SetIsMatching(true); }},
    };
    for (const auto& [name, set] : guards) {
        SCOPED_TRACE(name);
        BoardItemBase* item = Make("ObstacleBoardItem", 200, kCell);
        set(*item);
        item->OnClick(&board, kCell);
        EXPECT_FALSE(item->IsClicked());
        RunSeconds(0.1);
        EXPECT_EQ(item->transform()->localEulerAngles.z, 0.f);
    }
}

TEST_F(ItemScenarios, GeneratorJumpsOnceAtATimeWhileEveryHitCounts) {
    level->SetGoals({500}, {5});
    auto* box = dynamic_cast<GeneratorItem*>(Make("GeneratorItem", 500, kCell));
    ASSERT_NE(box, nullptr);
    box->transform()->localPosition = {1.f, 2.f, 0.f};

    box->OnExplode(3);
    EXPECT_TRUE(box->IsJumping());
    Tweens::Manager().RunFrame(0.3f, 0.3f);
    EXPECT_TRUE(box->IsJumping());  // frames do not advance it
    RunSeconds(0.1);
    EXPECT_NE(box->transform()->localPosition, Vector3(1.f, 2.f, 0.f));
    box->OnExplode(4);  // the jump keeps running; the hit still queues its action
    RunSeconds(0.12);   // 0.22 s after the first hit: the first shake is over

    // Had the second hit restarted the jump, only 0.12 s of it would have passed here.
    EXPECT_FALSE(box->IsJumping());
    EXPECT_THAT(journal, ElementsAre(Action(kCell, 500, 3), Sound(SFXClips::MailBoxSound),
                                     Action(kCell, 500, 4), Sound(SFXClips::MailBoxSound)));
    EXPECT_EQ(box->transform()->localPosition, Vector3(1.f, 2.f, 0.f));
    EXPECT_NEAR(box->transform()->localScale.x, 1.f, 1e-5f);
}

TEST_F(ItemScenarios, ItemSpriteFadesThroughTheColourTweens) {
    BoardItemBase* item = Make("MatchItem", 1, kCell);
    Tweens::Fade(item->spriteRenderer(), 0.f, 0.1f).SetUpdate(UpdateMode::Fixed);
    // Runs past the 0.1 s fade so that alpha has settled at exactly 0, while the other channels
    // keep their value.
    RunSeconds(0.15);
    EXPECT_EQ(item->spriteRenderer()->color, (Color{1.f, 1.f, 1.f, 0.f}));
}

}  // namespace
}  // namespace gf::test
