// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actions/LightBallParticleEffect.h"
#include "game/actions/LightBallRay.h"
#include "game/actions/SimpleItemAction.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemKindRegistry.h"
#include "game/core/LogUtil.h"
#include "game/data/LevelData.h"
#include "support/BoardFixture.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace gf::test {
namespace {

// Plays light balls on real boards, by tap, by swap and in booster mode, and compares the recorded
// bus events with what is left on the board. LightBallTest draws small boards by hand, and
// LightBallBoosterModeTest opens a level because random targets come from the level manager. The
// recorder has to exist before the move, since the colour runs, explosions and input locks are
// read back from it. Scenarios end by checking that locks, lent items and effect objects are
// balanced again.
constexpr int kRed = 0;
constexpr int kGreen = 1;
constexpr int kBlue = 2;
constexpr int kCrate = 10;
constexpr int kRocket = 101;
constexpr int kLightBall = 103;

// Stands in for the rocket's own action: the booster-mode test watches which rockets fire, not what they hit.
class FiredRocketAction : public SimpleItemAction {
public:
    // Clears the finished flag too, so an instance that is set up again does not count as done
    // before it runs.
    void InitializeAction(Board* board, Vector2Int pos, int /*value1*/, int /*value2*/) override {
        _board = board;
        _pos = pos;
        _isFinished = false;
    }
    // Finishes at once and touches no cell, so a rocket that fires cannot destroy crates or set
    // off other rockets, which would upset the counts in the test.
    void Execute() override { _isFinished = true; }
};

int CountOf(const Board& board, int id) {
    int count = 0;
    // HasItem is tested first because BoardItem is dereferenced; the bool adds 0 or 1. Overlay and
    // underlay items are not counted.
    for (const Cell& cell : board.Cells.values()) count += cell.HasItem() && cell.BoardItem()->ItemID() == id;
    return count;
}

// Every cell unlocked and the pool has lent exactly what stands on the board.
void ExpectLocksAndPoolBalanced(const Board& board, const ObjectPool& pool) {
    int onBoard = 0;
    for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height(); ++y) {
            const Cell& cell = board.Cells.At(x, y);
            EXPECT_EQ(cell.LockCount(), 0) << x << "," << y;
            // A cell can hold up to three items, one in each layer, and the sum counts them
            // separately. A higher lent count means an item left the board without going back to
            // the pool.
            onBoard += cell.HasItem() + cell.HasUnderLayItem() + cell.HasOverLayItem();
        }
    }
    EXPECT_EQ(pool.LentItemCount(), onBoard);
}

// Light ball effect objects lent out by the pool (they stay its children while lent).
std::vector<LightBallParticleEffect*> RunningEffects(const ObjectPool& pool) {
    std::vector<LightBallParticleEffect*> effects;
    for (Transform* child : pool.transform()->children()) {
        auto* effect = child->gameObject()->GetComponent<LightBallParticleEffect>();
        // Other pooled objects are children as well and have no such component; an inactive effect
        // is one that is not running.
        if (effect && child->gameObject()->activeSelf()) effects.push_back(effect);
    }
    return effects;
}

// Records the bus traffic every light ball scenario checks.
std::unique_ptr<EventRecorder> RecordLightBallEvents(EventManager* bus) {
    auto recorder = std::make_unique<EventRecorder>(bus);
    recorder->Listen<GameEvents::AddActionToHandle>();
    recorder->Listen<GameEvents::OnItemExplosion>();
    recorder->Listen<GameEvents::OnPlayerInputLock>();
    recorder->Listen<GameEvents::OnPlayerInputUnlock>();
    return recorder;
}

// value2 of every light ball action asked for, in order.
std::vector<int> LightBallRuns(const EventRecorder& recorder) {
    std::vector<int> runs;
    for (const auto& r : recorder.Of(GameEvents::AddActionToHandle)) {
        // The arguments are x, y, item id and value2. For an ordinary light ball value2 is the
        // colour it clears, in booster mode the booster id.
        if (r.args[2] == kLightBall) runs.push_back(r.args[3]);
    }
    return runs;
}

int Exploded(const EventRecorder& recorder, int id) {
    const auto records = recorder.Of(GameEvents::OnItemExplosion);
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [id](const auto& r) { return r.args[2] == id; }));
}

void ExpectInputUnlocked(const EventRecorder& recorder) {
    // Without this check a run that locked nothing would pass the comparison below as 0 equals 0.
    EXPECT_FALSE(recorder.Of(GameEvents::OnPlayerInputLock).empty());
    EXPECT_EQ(recorder.Of(GameEvents::OnPlayerInputLock).size(),
              recorder.Of(GameEvents::OnPlayerInputUnlock).size());
}

class LightBallTest : public BoardFixture {
protected:
    // 12 red, 12 blue, 9 green, two light balls and a crate between two reds; red is met first in the scan
    // (bottom-left). No line of three, also after the reds or the blues are gone.
    void BuildColourBoard() {
        // The top line is y = 5, so the light balls are at (2,4) and (5,3) and the crate is at
        // (5,5). Red and blue tie at 12, and the scan order decides which goes first.
        Build({"B R G B R X",  //
               "B G L B B R",  //
               "G R R G G L",  //
               "B B R B R R",  //
               "R G B R R G",  //
               "R G B B G B"});
        recorder = RecordLightBallEvents(bus);
    }

    void ExpectCleanEnd() {
        ExpectSettled();
        ExpectLocksAndPoolBalanced(board(), *pool);
        ExpectInputUnlocked(*recorder);
        EXPECT_TRUE(RunningEffects(*pool).empty()) << "the effect object went back to the pool";
        // A colour left in this list would make later light balls pass it over.
        EXPECT_TRUE(level->goals().ItemsGettingMatchedByLightBall.empty());
    }

    // Runs frames until `done` holds; fails after `maxSeconds`.
    template <typename Condition>
    void RunUntil(Condition done, double maxSeconds = 5.0) {
        // The limit is in the fixture's clock. The condition is tested before a frame is run, so
        // one that already holds costs no time.
        const double until = clock->Now() + maxSeconds;
        while (!done()) {
            ASSERT_LT(clock->Now(), until) << "never happened";
            engine.RunFrame();
        }
    }

    void PlaceItem(int id, Vector2Int cell) {
        // Taken from the pool and not created directly, so that the lent count still matches the
        // board at the end.
        IBoardItem* item = pool->GetItem(id, LevelGrid::GetCellCenterWorld(cell), &board());
        item->transform()->gameObject()->SetParent(board().boardInstance(), true);
        board().Cells.At(cell.x, cell.y).SetItem(item);
    }

    std::unique_ptr<EventRecorder> recorder;
};

TEST_F(LightBallTest, TwoTappedLightBallsClearTheTwoMostCommonColoursAndTheirNearMatchNeighbours) {
    BuildColourBoard();
    Tap({2, 4});
    // The second tap has to come while red is still listed as being cleared; otherwise the second
    // ball could not be seen to avoid it.
    RunSeconds(0.1);  // the first one is still charging
    ASSERT_EQ(RunningEffects(*pool).size(), 1u);
    EXPECT_THAT(level->goals().ItemsGettingMatchedByLightBall, ::testing::ElementsAre(kRed));
    Tap({5, 3});
    RunSeconds(0.05);
    // Red is taken, so the second ball goes to blue, the next most common colour with 12 items
    // against 9 green.
    EXPECT_THAT(level->goals().ItemsGettingMatchedByLightBall, ::testing::ElementsAre(kRed, kBlue));
    // Fewer rays than targets: each ray serves several items in turn.
    ASSERT_LT(RunningEffects(*pool).front()->lightBallRays.size(), 12u);
    RunUntilIdle();

    EXPECT_THAT(LightBallRuns(*recorder), ::testing::ElementsAre(kRed, kBlue));
    EXPECT_EQ(Exploded(*recorder, kRed), 12);
    EXPECT_EQ(Exploded(*recorder, kBlue), 12);
    for (int id : {kRed, kBlue, kLightBall}) EXPECT_EQ(CountOf(board(), id), 0) << id;
    EXPECT_EQ(CountOf(board(), kCrate), 0) << "the crate next to two reds took the hit";
    ExpectCleanEnd();
}

TEST_F(LightBallTest, ALightBallSwappedWithGreenClearsGreenThatAnotherLightBallIsClearing) {
    BuildColourBoard();
    // Plays the part of another ball clearing green. A tapped ball would avoid that colour, but
    // the swap names it outright. ExpectCleanEnd later wants the list empty, this entry included.
    level->goals().ItemsGettingMatchedByLightBall.push_back(kGreen);
    Swipe({2, 4}, Dir::Left);
    RunUntilIdle();

    EXPECT_THAT(LightBallRuns(*recorder), ::testing::ElementsAre(kGreen));
    EXPECT_EQ(Exploded(*recorder, kGreen), 9);
    EXPECT_EQ(CountOf(board(), kGreen), 0);
    EXPECT_EQ(CountOf(board(), kCrate), 1) << "no green stood next to the crate";
    ExpectCleanEnd();
}

TEST_F(LightBallTest, ItemsArrivingDuringTheLateSearchAreTakenLaterOnesAreNot) {
    Build({"- - - -",  //
           "G R B G",  //
           "R B L R"});
    recorder = RecordLightBallEvents(bus);
    std::map<SFXClips, int> sounds;
    bool chargingLoops = false;
    audio->sink = [&](SFXClips clip, bool looping) {
        ++sounds[clip];
        if (clip == SFXClips::LightBallPoweringEffect) chargingLoops = looping;
    };
    // Logging has to be on for the stop message checked at the end to be captured.
    LogUtil::SetLogEnabled(true);
    LogCapture log;

    Tap({2, 0});
    RunSeconds(0.05);
    const auto effects = RunningEffects(*pool);
    ASSERT_EQ(effects.size(), 1u);
    LightBallParticleEffect* effect = effects.front();
    EXPECT_TRUE(effect->isSpinning());
    EXPECT_EQ(effect->lightBallSprite->GetFloat(SpriteRenderer::kOutlineProperty), 1.f);
    const auto anyRayFlying = [effect] {
        return std::any_of(effect->lightBallRays.begin(), effect->lightBallRays.end(),
                           [](const LightBallRay* ray) { return ray->hasTarget; });
    };
    // Waiting for a ray to fly comes first, because "no ray is flying" is also true before the
    // first launch and the next wait would end at once.
    RunUntil(anyRayFlying);
    RunUntil([&] { return !anyRayFlying(); });
    // Both rays have faded: the late search is on, the ball still charging.
    ASSERT_TRUE(effect->lightBallSprite->gameObject()->activeSelf());
    // Three reds stood on the board at the start. This fourth one arrives while the ball still
    // searches, so it gets a ray and explodes with them.
    PlaceItem(kRed, {3, 2});
    // The ball's sprite being switched off marks the burst, after which no more targets are taken.
    RunUntil([&] { return !effect->lightBallSprite->gameObject()->activeSelf(); });
    EXPECT_FALSE(effect->chargingParticleEffects->gameObject()->activeSelf());
    EXPECT_EQ(effect->lightBallSprite->GetFloat(SpriteRenderer::kOutlineProperty), 0.f);
    PlaceItem(kRed, {1, 2});  // after the burst
    RunUntilIdle();

    // Three original reds and the one placed in time explode; the one placed after the burst is
    // the single red left.
    EXPECT_EQ(Exploded(*recorder, kRed), 4);
    EXPECT_EQ(CountOf(board(), kRed), 1);
    EXPECT_TRUE(chargingLoops);
    // One ray sound for each red hit, the late arrival included, but a single match sound for the
    // whole burst.
    EXPECT_EQ(sounds[SFXClips::RaySound], 4);
    EXPECT_EQ(sounds[SFXClips::MatchSound], 1);
    EXPECT_TRUE(log.Mentions("lightBall sound stop"));
    ExpectCleanEnd();
    // The sink refers to local variables of this test, so it must not outlive them.
    audio->sink = nullptr;
}

// The light ball with a booster id on a level's board (the random positions come from the level manager):
// colour items on one colour of a checkerboard, crates on the other, so nothing ever lines up.
class LightBallBoosterModeTest : public GameSceneFixture {
protected:
    LightBallBoosterModeTest() {
        // Registered before the level is opened, so that the rockets made later get this action in
        // place of the real one.
        ItemKindRegistry::Instance().RegisterAction("HorizontalRocketBoosterAction", [] {
            return std::unique_ptr<IItemAction>(new FiredRocketAction);
        });
        BoardData board;
        board.BoardSpriteID = 0;  // the classic 8 x 10 rectangle
        // Crates fill the whole grid first; the loop then overwrites the 40 cells where x + y is
        // even and leaves 40 crates.
        board.NormalItemIds = Grid2D<int>(8, 10, kCrate);
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 10; ++y) {
                // Cell (4,4) gets (4 / 2 + 4) % 5 = 1, a green item. Its four direct neighbours
                // have an odd sum and stay crates.
                if ((x + y) % 2 == 0) board.NormalItemIds.At(x, y) = (x / 2 + y) % 5;
            }
        }
        record.Boards.push_back(board);
        record.GoalSaveData.GoalIDs = {kCrate};
        // More than the 40 crates on the board, so the goal cannot be reached and end the level
        // during the test.
        record.GoalSaveData.GoalAmounts = {999};
        record.MoveCount = 20;
        // The level gets a pointer to the record and opens over several frames, so the record and
        // the task are members that live as long as the fixture.
        opening = level->InitializeLevel(&record);
        RunSeconds(2.0);
    }

    LevelData record;
    Task<void> opening;
};

TEST_F(LightBallBoosterModeTest, TenRandomItemsBecomeRocketsThatFireAndOneMoreStaysInTheLightBallsCell) {
    ASSERT_TRUE(opening.IsCompleted());
    ASSERT_EQ(level->boards().size(), 1u);
    Board& board = *level->boards().front();
    BoardManager* manager = board.boardInstance()->GetComponent<BoardManager>();
    const auto recorder = RecordLightBallEvents(bus);
    const Vector2Int own{4, 4};
    const auto fired = [&] {
        std::set<Vector2Int> cells;
        for (const auto& r : recorder->Of(GameEvents::AddActionToHandle)) {
            if (r.args[2] == kRocket) cells.insert({r.args[0], r.args[1]});
        }
        return cells;
    };

    // Asks for the action directly, without a merge. A booster id as value2 in place of a colour
    // selects booster mode.
    bus->Broadcast<GameEvents::AddActionToHandle>(own, kLightBall, kRocket);
    const double until = clock->Now() + 10.0;
    // Stops at the first frame in which a rocket fired, so the count of ten that follows shows
    // they fired together and not one after another.
    while (fired().empty()) {
        ASSERT_LT(clock->Now(), until) << "no rocket fired";
        engine.RunFrame();
    }
    // All of them fire in the same step, while the light ball's own rocket stands.
    EXPECT_EQ(fired().size(), 10u);
    EXPECT_EQ(fired().count(own), 0u);
    const IBoardItem* standing = board.Cells.At(own.x, own.y).BoardItem();
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->ItemID(), kRocket);
    EXPECT_FALSE(standing->IsExploding());

    int idleSteps = 0;
    // The board may look idle for a moment between two stages, so five idle frames in a row are
    // needed; a busy one starts the count again.
    while (idleSteps < 5) {
        ASSERT_LT(clock->Now(), until) << "the board never settled";
        engine.RunFrame();
        idleSteps = manager->isBusy() ? 0 : idleSteps + 1;
    }
    EXPECT_EQ(fired().size(), 10u);
    EXPECT_EQ(CountOf(board, kRocket), 1);
    // The colour items started out surrounded by crates, so damage to neighbours would show up in
    // this count.
    EXPECT_EQ(CountOf(board, kCrate), 40) << "no neighbour damage in booster mode";
    ExpectLocksAndPoolBalanced(board, *pool);
    ExpectInputUnlocked(*recorder);
    EXPECT_TRUE(RunningEffects(*pool).empty());
}

}  // namespace
}  // namespace gf::test
