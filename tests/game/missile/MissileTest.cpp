// SPDX-License-Identifier: MIT
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actions/MissileBoosterAction.h"
#include "game/actions/MissileParticleEffect.h"
#include "game/turn/BoardManager.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemParticleEffect.h"
#include "game/core/LogUtil.h"
#include "support/EventRecorder.h"
#include "support/GameSceneFixture.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace gf::test {
namespace {

using ::testing::ElementsAre;

// Key under which Open files the drawn shape in the test's own item database; the board record
// names the same key as its BoardSpriteID.
constexpr int kShapeId = 900;
constexpr int kLightGrass = 30;
constexpr int kGoldbird = 13;
constexpr int kCrate = 10;
constexpr int kRed = 0;
constexpr int kGreen = 1;
constexpr int kMissile = 104;
// Also the threshold in Open: ids from here up are boosters, put on the board only after it has
// settled.
constexpr int kTnt = 100;

// A token that is not listed here is read as a number if it starts with a digit, so "13" places a
// goldbird. Anything else, such as "-" or "#", becomes -1, which means no item.
const std::map<std::string, int> kTokens{{"R", 0},   {"G", 1},   {"B", 2},   {"Y", 3},
                                         {"P", 4},   {"T", 100}, {"H", 101}, {"V", 102},
                                         {"L", 103}, {"M", 104}, {"X", 10},  {"O", 11}};

// One recorded AddActionToHandle event: its arguments 0 and 1 are the cell, 2 is the item id and 3
// is value2. The defaulted equality lets the matchers compare whole actions.
struct Action {
    Vector2Int cell;
    int id;
    int value2;
    bool operator==(const Action&) const = default;
};

// A level drawn as text and opened through the level manager, so that missiles find their goals. Tokens as
// on the board fixture, a number for any other item id, and a trailing "g" for light grass under the cell.
class MissileTest : public GameSceneFixture {
protected:
    MissileTest() {
        audio->sink = [this](SFXClips clip, bool) { sounds.push_back(clip); };
    }
    ~MissileTest() override { recorder.reset(); }

    // Turns the drawing into a shape and a level record, runs the level's opening to its end,
    // swaps the boosters in and only then starts recording. The fixed seed gives each test the
    // same random sequence.
    void Open(const std::vector<std::string>& rowsTopFirst, std::vector<int> goalIds = {kRed, kLightGrass}) {
        Random::Global().InitState(3);
        std::vector<std::string> shapeRows;
        std::vector<std::vector<std::string>> tokens;
        for (const std::string& row : rowsTopFirst) {
            std::istringstream in(row);
            tokens.emplace_back();
            shapeRows.emplace_back();
            for (std::string token; in >> token;) {
                tokens.back().push_back(token);
                // An empty cell still belongs to the shape and becomes '.'; only the "#" token is
                // passed on as '#'.
                shapeRows.back() += token == "#" ? '#' : '.';
            }
        }
        _database = ItemDatabaseSO::BuiltIn();
        _database.Boards[kShapeId] = Shape(shapeRows);
        // The level is given a pointer, so the database has to be a member that outlives this
        // call.
        level->itemDatabase = &_database;
        const int height = static_cast<int>(tokens.size());
        BoardData boardRecord = EmptyRecord(_database.Boards[kShapeId]);
        boardRecord.BoardSpriteID = kShapeId;
        std::vector<std::pair<Vector2Int, int>> boosters;
        for (int row = 0; row < height; ++row) {
            for (size_t x = 0; x < tokens[static_cast<size_t>(row)].size(); ++x) {
                std::string token = tokens[static_cast<size_t>(row)][x];
                // Rows are written from the top while y grows upwards: in a drawing of four rows,
                // the first row gets y = 4 - 1 - 0 = 3.
                const Vector2Int cell{static_cast<int>(x), height - 1 - row};
                // The grass mark is cut off before the item is looked up, so "Gg" is a green item
                // on grass. The length check keeps the token from ending up empty.
                if (token.size() > 1 && token.back() == 'g') {
                    boardRecord.UnderlayItemIds[cell] = kLightGrass;
                    token.pop_back();
                }
                const auto named = kTokens.find(token);
                const int id = named != kTokens.end()                               ? named->second
                               : std::isdigit(static_cast<unsigned char>(token[0])) ? std::stoi(token)
                                                                                    : -1;
                if (id >= kTnt) {
                    // A crate holds the booster's cell while the board settles, so nothing falls into it.
                    boosters.emplace_back(cell, id);
                    boardRecord.NormalItemIds.At(cell.x, cell.y) = kCrate;
                } else {
                    boardRecord.NormalItemIds.At(cell.x, cell.y) = id;
                }
            }
        }
        record.Boards = {boardRecord};
        record.MoveCount = 20;
        record.GoalSaveData.GoalIDs = goalIds;
        // Never reached, so no completion sequence starts.
        record.GoalSaveData.GoalAmounts.assign(goalIds.size(), 50);
        // The opening is a task that needs frames to advance. The board is fetched only after the
        // assert below has seen it complete.
        Task<void> opening = level->InitializeLevel(&record);
        RunSeconds(2.0);
        ASSERT_TRUE(opening.IsCompleted());
        board = level->boards().front().get();
        manager = level->gameObject()->GetComponentInChildren<BoardManager>();
        // The placeholder crate goes back to the pool before the booster takes its slot; otherwise
        // the pool would count one lent item more than the board holds, and ExpectBalanced would
        // fail.
        for (const auto& [cell, id] : boosters) {
            Cell& slot = board->Cells.At(cell.x, cell.y);
            pool->ReturnItem(slot.BoardItem(), kCrate);
            slot.SetItem(pool->GetBoosterItem(id, LevelGrid::GetCellCenterWorld(cell), board));
        }
        // Starting here keeps the actions and sounds of the opening out of what the tests compare.
        // A second Open in the same test replaces the recorder.
        recorder = std::make_unique<EventRecorder>(bus);
        recorder->Listen<GameEvents::AddActionToHandle>();
        sounds.clear();
    }

    // A tap on the cell, taken by the input handler on the next fixed step.
    void Tap(Vector2Int cell) {
        bus->Broadcast<GameEvents::OnClick>(LevelGrid::GetCellCenterWorld(cell).XY());
        for (int frame = 0; frame < 3; ++frame) engine.RunFrame();
    }

    // Asks for a missile without going through input. The default -1 carries nothing, while an
    // item id such as kTnt names the booster that flies along. The request is handled during the
    // broadcast, so tests can check locks and missiles before any frame has run.
    void Fire(Vector2Int cell, int carried = -1) {
        bus->Broadcast<GameEvents::AddActionToHandle>(cell, kMissile, carried);
    }

    // Waits for five idle frames in a row, since one idle frame may be just a gap between two
    // actions; a busy frame sets the count back to 0. The time limit turns a board that never
    // rests into a failure rather than an endless loop.
    void RunUntilIdle() {
        int idleSteps = 0;
        const double until = clock->Now() + 20.0;
        while (idleSteps < 5) {
            ASSERT_LT(clock->Now(), until) << "the board never settled";
            engine.RunFrame();
            idleSteps = manager->isBusy() ? 0 : idleSteps + 1;
        }
    }

    // The item actions asked for since the last Clear, missiles left out.
    std::vector<Action> Hits() const {
        std::vector<Action> hits;
        for (const auto& r : recorder->Of(GameEvents::AddActionToHandle)) {
            if (r.args[2] != kMissile) hits.push_back({{r.args[0], r.args[1]}, r.args[2], r.args[3]});
        }
        return hits;
    }

    // The live missile objects (the pool's lent missile effects).
    std::vector<MissileParticleEffect*> FlyingMissiles() const {
        std::vector<MissileParticleEffect*> found;
        // Returned missiles remain children of the pool and are only switched off, so the active
        // flag tells the flying ones apart.
        for (const Transform* child : pool->transform()->children()) {
            auto* missile = child->gameObject()->GetComponent<MissileParticleEffect>();
            if (missile && child->gameObject()->activeSelf()) found.push_back(missile);
        }
        return found;
    }

    // No lock left, every lent board object on the board and every effect object back in the pool.
    void ExpectBalanced() {
        RunUntilIdle();
        // Effects can outlast the board's busy state, so they get another second to return to the
        // pool.
        RunSeconds(1.0);
        int onBoard = 0;
        for (const Cell& cell : board->Cells.values()) {
            EXPECT_EQ(cell.LockCount(), 0);
            // Each layer counts separately: a cell with an item on grass adds 2, because the pool
            // lent two objects for it.
            onBoard += cell.HasItem() + cell.HasUnderLayItem() + cell.HasOverLayItem();
        }
        EXPECT_EQ(pool->LentItemCount(), onBoard);
        for (const Transform* child : pool->transform()->children()) {
            if (child->gameObject()->GetComponent<ItemParticleEffect>()) {
                EXPECT_FALSE(child->gameObject()->activeSelf()) << child->gameObject()->name();
            }
        }
    }

    ItemDatabaseSO _database;
    // Handed to InitializeLevel by pointer while that runs as a task, so it is kept as a member.
    LevelData record;
    // Borrowed from the level, as is the manager below; both are fetched anew by each Open.
    Board* board = nullptr;
    BoardManager* manager = nullptr;
    std::unique_ptr<EventRecorder> recorder;
    std::vector<SFXClips> sounds;
};

// The order within one goal is left open, so the hits are gathered in sets: two missiles on the
// same red item would leave the set one short of the expected pair. The cells beside the launch
// cell are empty, so the launch blast reports nothing and the first hit is the missile's target.
TEST_F(MissileTest, GoalsAreTargetedInOrderRedItemsFirstThenGrassCells) {
    Open({"-  -  M  -  -", "R  Gg -  Gg R", "B  Y  P  Y  B", "Y  P  B  P  Y"});
    const std::set<Vector2Int> reds{{0, 2}, {4, 2}};
    const std::set<Vector2Int> grass{{1, 2}, {3, 2}};
    std::set<Vector2Int> hitRed;
    std::set<Vector2Int> hitGrass;
    for (int missile = 0; missile < 4; ++missile) {
        recorder->Clear();
        // The tap uses up the missile on the board, so the later ones are requested directly from
        // the same cell.
        if (missile == 0) {
            Tap({2, 3});
        } else {
            Fire({2, 3});
        }
        RunUntilIdle();
        const auto hits = Hits();
        ASSERT_FALSE(hits.empty()) << "missile " << missile;
        const Vector2Int target = hits.front().cell;
        if (missile < 2) {
            EXPECT_TRUE(reds.count(target)) << "missile " << missile;
            EXPECT_EQ(hits.front().id, kRed);
            hitRed.insert(target);
        } else {
            EXPECT_TRUE(grass.count(target)) << "missile " << missile;
            hitGrass.insert(target);
        }
    }
    EXPECT_EQ(hitRed, reds) << "each red item once";
    EXPECT_EQ(hitGrass, grass) << "each grass cell once";
    EXPECT_TRUE(level->goalPositions().at(kRed).empty());
    EXPECT_TRUE(level->goalPositions().at(kLightGrass).empty());
    ExpectBalanced();
}

// Red has the smaller id and lies nearer to the launch, so choosing by either would hit (2, 0).
// The hit on the grass cell carries the id of the green item standing on it.
TEST_F(MissileTest, TheLevelsGoalOrderDecidesNotTheGoalIds) {
    Open({"- - R - Gg"}, {kLightGrass, kRed});
    Fire({0, 0});
    RunUntilIdle();
    ASSERT_FALSE(Hits().empty());
    EXPECT_EQ(Hits().front(), (Action{{4, 0}, kGreen, -1})) << "the grass cell, the first goal";
    ExpectBalanced();
}

TEST_F(MissileTest, ACarriedTntIsFiredAtTheTargetAtTheHitAndItsPictureSwingsUntilThen) {
    Open({"- - - - R"});
    Fire({0, 0}, kTnt);
    ASSERT_EQ(FlyingMissiles().size(), 1u);
    // The pointer stays usable after the landing because the missile object returns to the pool
    // instead of being destroyed. The checks at the end need that, as they read the sprite and
    // scale left for the next use.
    SpriteRenderer* company = FlyingMissiles().front()->missileCompany;
    EXPECT_EQ(company->sprite, "boosters/tnt");
    EXPECT_THAT(sounds, ElementsAre(SFXClips::MissileFlyingSound));
    float smallest = 1.f;
    // The explosion sound marks the hit. Until it is recorded no action may be asked for, and each
    // pass samples the scale once, so the smallest value comes from the flight.
    while (std::find(sounds.begin(), sounds.end(), SFXClips::MissileExplosionSound) == sounds.end()) {
        ASSERT_TRUE(Hits().empty()) << "nothing is fired before the hit";
        ASSERT_LT(clock->Now(), 10.0);
        smallest = std::min(smallest, company->transform()->localScale.x);
        engine.RunFrame();
    }
    EXPECT_LT(smallest, 0.97f) << "the carried booster swings while it flies";
    // The TNT fires at the target; its explosion reaches the red there first (the report of that hit is
    // heard while the TNT's own request is still being handed out), so the missile's hit finds it exploding.
    EXPECT_THAT(Hits(), ::testing::UnorderedElementsAre(Action{{4, 0}, kTnt, -1}, Action{{4, 0}, kRed, -1}));
    RunUntilIdle();
    EXPECT_TRUE(company->sprite.empty());
    EXPECT_EQ(company->transform()->localScale, Vector3::One());
    EXPECT_TRUE(FlyingMissiles().empty());
    ExpectBalanced();
}

TEST_F(MissileTest, TheLaunchBlastHitsEveryKindOfNeighbourEvenAGoldbird) {
    Open({"G 13 B - R", "X  M O - Y"});
    const IBoardItem* goldbird = board->Cells.At(1, 1).BoardItem();
    ASSERT_NE(goldbird, nullptr);
    // Makes sure the bird refuses near matches; without this the hit below would say nothing about
    // the blast treating it differently.
    ASSERT_FALSE(goldbird->IsExplodeAbleByNearMatches());
    Tap({1, 0});
    // Up, (down is off the board), right, left.
    EXPECT_THAT(Hits(),
                ElementsAre(Action{{1, 1}, kGoldbird, 0}, Action{{2, 0}, 11, 0}, Action{{0, 0}, 10, 0}));
    // The launch cell stays locked while the missile is in the air; ExpectBalanced later requires
    // the lock to be gone.
    EXPECT_EQ(board->Cells.At(1, 0).LockCount(), 1);
    RunUntilIdle();
    ExpectBalanced();
}

// The launch cell (1, 0) is the "#" of the lower row, so the locks are counted on a cell without
// an item. Its neighbours are green above, blue (2) to the right and yellow (3) to the left.
TEST_F(MissileTest, ThreeMissilesFromOneCellEachTakeAndReleaseTheirOwnLock) {
    Open({"R G R - R", "Y # B - Y"});
    for (int i = 0; i < 3; ++i) Fire({1, 0});
    EXPECT_EQ(board->Cells.At(1, 0).LockCount(), 3);
    EXPECT_EQ(FlyingMissiles().size(), 3u);
    // Each neighbour once: the later blasts skip what is already exploding.
    EXPECT_THAT(Hits(),
                ElementsAre(Action{{1, 1}, kGreen, -1}, Action{{2, 0}, 2, -1}, Action{{0, 0}, 3, -1}));
    // The count drops as the missiles end (two on the same path end together), never below 0.
    std::vector<int> lockCounts{3};
    // Only changes are stored, so a run may give 3, 2, 1, 0 or 3, 1, 0. The frame limit ends the
    // loop if a lock is never released.
    for (int frame = 0; frame < 600 && lockCounts.back() > 0; ++frame) {
        engine.RunFrame();
        const int count = board->Cells.At(1, 0).LockCount();
        if (count != lockCounts.back()) lockCounts.push_back(count);
    }
    // Read from the back the counts must rise: 3, 1, 0 passes, while 3, 1, 2, 0 would mean a lock
    // was taken again.
    EXPECT_TRUE(std::is_sorted(lockCounts.rbegin(), lockCounts.rend()))
        << ::testing::PrintToString(lockCounts);
    EXPECT_EQ(lockCounts.back(), 0);
    ExpectBalanced();
}

TEST_F(MissileTest, ATargetStraightAboveIsTurnedToTenDegreesAStep) {
    // The O stays in place over empty cells and so holds the red item at (1, 4), straight above
    // the launch cell.
    Open({"- R -", "- O -", "- - -", "- - -", "- - -"}, {kRed});
    // The action is not handed to the board manager, so each Execute call below is exactly one
    // step of the flight.
    MissileBoosterAction action;
    action.InitializeAction(board, {1, 0}, kMissile, -1);
    ASSERT_EQ(action.target(), (Vector2Int{1, 4}));
    std::vector<float> angles;
    for (int step = 0; step < 5; ++step) {
        action.Execute();
        angles.push_back(action.missileTransform()->localEulerAngles.z);
    }
    EXPECT_THAT(angles, ElementsAre(10.f, 20.f, 30.f, 40.f, 50.f));
    action.Execute();
    const auto* hitPoint = MissileParticleEffect::Of(action.missileTransform()->gameObject()).hitPoint;
    const Vector3 from = hitPoint->position();
    const Vector3 to = LevelGrid::GetCellCenterWorld({1, 4});
    // atan2 measures from the x axis, while an unrotated object's up axis already points at 90
    // degrees. That is why 90 is added to the rotation below: a target exactly overhead gives 90
    // and needs a rotation of 0.
    const float wanted = std::atan2(to.y - from.y, to.x - from.x) * 180.f / std::numbers::pi_v<float>;
    EXPECT_NEAR(hitPoint->eulerAngles().z + 90.f, wanted, 1.5f) << "its up axis points at the target";
    for (int step = 0; step < 500 && !action.IsFinished(); ++step) action.Execute();
    EXPECT_TRUE(action.IsFinished());
    // A finished action has given its missile object back and no longer refers to it.
    EXPECT_EQ(action.missileTransform(), nullptr);
    RunUntilIdle();
    EXPECT_FALSE(board->Cells.At(1, 4).HasItem()) << "the red item was hit";
    ExpectBalanced();
}

TEST_F(MissileTest, FromEveryCellTheMissileReachesItsTargetWithinThreeSeconds) {
    // The only item is the target (no goals: the first cell with an item).
    for (const Vector2Int target : {Vector2Int{6, 8}, Vector2Int{3, 4}}) {
        ResetScene();
        std::vector<std::string> rows(9, "- - - - - - -");
        // Every token takes two characters, so column x sits at index 2x: target (6, 8) is row 0,
        // character 12, and (3, 4) is row 4, character 6.
        rows[static_cast<size_t>(8 - target.y)][static_cast<size_t>(target.x * 2)] = 'O';
        Open(rows, {});
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 9; ++y) {
                if (Vector2Int{x, y} == target) continue;
                // There are 62 launches for each target, one from every other cell of the 7 by 9
                // board. The assert on the target also confirms that the item is still there for
                // the next launch.
                MissileBoosterAction action;
                action.InitializeAction(board, {x, y}, kMissile, -1);
                ASSERT_EQ(action.target(), target);
                int steps = 0;
                for (; steps < 160 && !action.IsFinished(); ++steps) action.Execute();
                EXPECT_TRUE(action.IsFinished())
                    << "from " << x << "," << y << " to " << target.x << "," << target.y;
            }
        }
        ExpectBalanced();
    }
}

TEST_F(MissileTest, WithoutATargetTheMissileOnlyLogsAndEnds) {
    Open({"- - -", "- - -"});
    LogCapture log;
    LogUtil::SetLogEnabled(true);  // info lines are off outside debug builds
    Fire({1, 0});
    // Checked before any frame runs: once the request has been handled, no lock is left behind and
    // no missile object is active.
    EXPECT_EQ(board->Cells.At(1, 0).LockCount(), 0);
    EXPECT_TRUE(FlyingMissiles().empty());
    RunUntilIdle();
    EXPECT_TRUE(log.Mentions("Target is null"));
    // The switch is global, so it is turned off again for the tests that follow.
    LogUtil::SetLogEnabled(false);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(Hits().empty());
    ExpectBalanced();
}

}  // namespace
}  // namespace gf::test
