// SPDX-License-Identifier: MIT
#include "GeneratorSupport.h"
#include "engine/random/Random.h"
#include "game/level/GenerateBoardJob.h"
#include "game/level/RandomLevelGenerator.h"
#include "game/level/XorShift32.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace gf::test {
namespace {

// Generates whole levels with the RandomLevelGenerator component and compares them with values
// worked out independently from the same seed, shapes and settings. Two random sources are
// involved: the level seed decides the board shape and the colours, while the global engine source
// places underlays and overlays. Tests that compare layers therefore reset the global source
// before each generation. The fixture supplies a database of three shapes and default settings,
// and individual tests replace the parts they need before generating.
class RandomLevelGeneratorTest : public EngineFixture {
protected:
    RandomLevelGeneratorTest() {
        generator = GameObject::Create("Generator")->AddComponent<RandomLevelGenerator>();
        UseDatabase(Database({OpenShape(8, 10), OpenShape(6, 6), Shape({"#..#", "....", "~..~"})}));
        generator->ApplySettings(Settings());
        // Gives the layer placement the same starting point in each test, whatever ran before.
        Random::Global().InitState(11);
    }

    // The generator holds only a pointer, so the database is moved into the fixture first, where
    // it outlives the call. Replacing it later assigns to the same member, and the pointer stays
    // valid.
    void UseDatabase(ItemDatabaseSO value) {
        database = std::move(value);
        generator->itemDatabase = &database;
    }

    ItemDatabaseSO database;
    RandomLevelGenerator* generator = nullptr;
};

TEST_F(RandomLevelGeneratorTest, SameSeedGivesSameShapeAndColoursFromOneXorShiftStream) {
    std::set<int> shapesSeen;
    // Spread seeds: a small seed's first draws are small (like the time-based ones, they vary in
    // the high bits too).
    for (uint32_t i = 1; i <= 40; ++i) {
        // The product wraps at 32 bits: i = 1 gives 2654435761 and i = 2 gives 1013904226. The
        // multiplier is odd, so different values of i never share a seed.
        const uint32_t seed = i * 2654435761u;
        const LevelData a = generator->GenerateRandomLevelData(seed);
        const LevelData b = generator->GenerateRandomLevelData(seed);
        ASSERT_EQ(a.Boards.size(), 1u);
        const BoardData& board = a.Boards[0];
        EXPECT_EQ(board.BoardSpriteID, b.Boards[0].BoardSpriteID) << seed;
        EXPECT_EQ(board.NormalItemIds, b.Boards[0].NormalItemIds) << seed;
        // The member keeps the shape of the latest generation, which is b; it can be compared with
        // a because both used the same seed.
        EXPECT_EQ(generator->_boardID, board.BoardSpriteID);
        shapesSeen.insert(board.BoardSpriteID);

        // The shape is the stream's first draw; the fill continues that same stream.
        XorShift32 stream(seed);
        // This draw also advances the stream. It has to happen before the stream is copied into
        // the job below, or the expected colours would start one draw too early.
        ASSERT_EQ(board.BoardSpriteID, static_cast<int>(stream.NextBelow(3))) << seed;
        const BoardSpriteSaveData& shape = database.Boards.at(board.BoardSpriteID);
        GenerateBoardJob job;
        job.Width = shape.Width;
        job.Height = shape.Height;
        job.Random = stream;
        // Must list the same colours in the same order as Settings(), since the job is expected to
        // repeat the generator's fill cell by cell.
        job.NormalItemTypes = {0, 1, 2, 3, 4};
        job.Execute();
        ASSERT_EQ(board.NormalItemIds.width(), shape.Width);
        ASSERT_EQ(board.NormalItemIds.height(), shape.Height);
        for (int x = 0; x < shape.Width; ++x) {
            for (int y = 0; y < shape.Height; ++y) {
                ASSERT_EQ(board.NormalItemIds.At(x, y), job.At(x, y))
                    << "seed " << seed << " at " << x << "," << y;
            }
        }
    }
    // Each of the three shapes must turn up within the 40 seeds, so a generator stuck on some of
    // them would fail.
    EXPECT_EQ(shapesSeen, (std::set<int>{0, 1, 2}));
}

TEST_F(RandomLevelGeneratorTest, LevelRecordCarriesTheFixedValuesAndTheSettings) {
    // The repeated 2 must survive, so the fillers are passed on as a list and not reduced to
    // distinct ids.
    generator->_spawnAbleFillerItemIds = {1, 2, 2};
    generator->boardPosition = {1.5f, -2.f, 0.f};
    // Reverses the fixture's goal order. Sorting by id would put red (0) before light grass (30),
    // so the checks below notice amounts that are not in the order of the goals.
    generator->goalIds = {kLightGrass, kRed};
    const LevelData level = generator->GenerateRandomLevelData(99);
    EXPECT_FLOAT_EQ(level.Difficulty, 2.f);
    EXPECT_EQ(level.backgroundID, 0);
    EXPECT_EQ(level.SpawnAbleFillerItemIds, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(level.Boards[0].BoardPosition, (Vector3{1.5f, -2.f, 0.f}));
    EXPECT_EQ(level.GoalSaveData.GoalIDs, (std::vector<int>{kLightGrass, kRed}));
    ASSERT_EQ(level.GoalSaveData.GoalAmounts.size(), 2u);
    EXPECT_EQ(generator->_goalCounts.at(kLightGrass), level.GoalSaveData.GoalAmounts[0]);
    EXPECT_EQ(generator->_goalCounts.at(kRed), level.GoalSaveData.GoalAmounts[1]);
}

TEST_F(RandomLevelGeneratorTest, UnderlaysAndOverlaysComeFromTheEngineRandomSource) {
    Random::Global().InitState(3);
    const LevelData a = generator->GenerateRandomLevelData(5);
    // Without this second reset, the next generation would continue the global source where the
    // first one stopped and place its layers elsewhere.
    Random::Global().InitState(3);
    const LevelData b = generator->GenerateRandomLevelData(5);
    EXPECT_EQ(a.Boards[0].UnderlayItemIds, b.Boards[0].UnderlayItemIds);
    EXPECT_EQ(a.Boards[0].OverlayItemIds, b.Boards[0].OverlayItemIds);
    // The counts 6 and 4 come from Settings(). Even the smallest shape, 4 x 3 with 12 cells, has
    // room for them.
    EXPECT_EQ(a.Boards[0].UnderlayItemIds.size(), 6u);
    EXPECT_EQ(a.Boards[0].OverlayItemIds.size(), 4u);
    for (const auto& [cell, id] : a.Boards[0].UnderlayItemIds) {
        EXPECT_TRUE(id == kLightGrass || id == kDarkGrass);
        EXPECT_TRUE(a.Boards[0].NormalItemIds.Contains(cell.x, cell.y));
    }
    for (const auto& [cell, id] : a.Boards[0].OverlayItemIds) EXPECT_EQ(id, kStone);

    // Same seed, other engine draws: the layers move, the colours stay.
    Random::Global().InitState(4);
    const LevelData c = generator->GenerateRandomLevelData(5);
    EXPECT_EQ(c.Boards[0].NormalItemIds, a.Boards[0].NormalItemIds);
    EXPECT_NE(c.Boards[0].UnderlayItemIds, a.Boards[0].UnderlayItemIds);
}

TEST_F(RandomLevelGeneratorTest, MoveBudgetIsTheGoalSumCappedAt25) {
    struct Case {
        const char* name;
        int underlays;
        int overlays;
        std::vector<int> goals;
        std::vector<int> amounts;
        int moves;
    };
    // Two goals of 15 add up to 30 and are cut to 25, while 20 and 5 reach the cap exactly and
    // stay as they are. The amounts themselves are never cut, only the moves.
    const Case cases[] = {
        {"14 grass", 14, 0, {kLightGrass}, {14}, 14},
        {"30 of two goals", 15, 15, {kLightGrass, kStone}, {15, 15}, 25},
        {"exactly 25", 20, 5, {kLightGrass, kStone}, {20, 5}, 25},
        {"overlays only", 0, 3, {kStone}, {3}, 3},
    };
    // One open shape of 80 cells replaces the three of the fixture, so the largest layer of 20
    // items fits and no cell is excluded from the goal count.
    UseDatabase(Database({OpenShape(8, 10)}));
    for (const Case& c : cases) {
        // The fixture's settings also spawn colour 0. Keeping the colours apart from the goal ids
        // means that the amounts depend on the layer counts alone.
        generator->normalItemTypesToSpawn = {2, 3, 4};  // no colour is a goal here
        generator->totalUnderlayItemCount = c.underlays;
        generator->underlayItemTypesToSpawn = {kLightGrass};
        generator->totalOverlayItemCount = c.overlays;
        generator->overlayItemTypesToSpawn = {kStone};
        generator->goalIds = c.goals;
        const LevelData level = generator->GenerateRandomLevelData(7);
        EXPECT_EQ(level.GoalSaveData.GoalAmounts, c.amounts) << c.name;
        EXPECT_EQ(level.MoveCount, c.moves) << c.name;
    }
}

TEST_F(RandomLevelGeneratorTest, ColourGoalCountsTheColourOnPlayableCellsOnly) {
    // Blank and shifter cells still get colours in NormalItemIds; they do not count.
    UseDatabase(Database({Shape({"##....", "~....~", "......", "#....#"})}));
    generator->goalIds = {kRed};
    // Without layers, the red items are the only thing that can add to the goal.
    generator->totalUnderlayItemCount = 0;
    generator->totalOverlayItemCount = 0;
    const BoardSpriteSaveData& shape = database.Boards.at(0);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const LevelData level = generator->GenerateRandomLevelData(seed);
        const Grid2D<int>& items = level.Boards[0].NormalItemIds;
        int reds = 0;
        for (int x = 0; x < shape.Width; ++x) {
            for (int y = 0; y < shape.Height; ++y) {
                // The fill gives a colour to each cell whatever its type, so even blank and
                // shifter cells must not keep the empty value.
                ASSERT_NE(items.At(x, y), -1);
                const CellType type = shape.TypeAt(x, y);
                if (type != CellType::BLANK && type != CellType::SHIFTER && items.At(x, y) == kRed) ++reds;
            }
        }
        EXPECT_EQ(level.GoalSaveData.GoalAmounts, std::vector<int>{reds}) << seed;
        // Six of the 24 cells are blank or shifter, so at most 18 reds count and the cap of 25
        // does not come into play here. A board without a counted red would give 0 moves.
        EXPECT_EQ(level.MoveCount, std::min(25, reds)) << seed;
    }
}

TEST_F(RandomLevelGeneratorTest, ColourGoalsOf14And30Items) {
    struct Case {
        std::vector<int> goals;
        int items;
        int moves;
    };
    // An even split of 80 cells among five colours is 16 each, or 32 for two. Totals of 14 and 30
    // lie close to that, so a matching seed should turn up early in the search.
    const Case cases[] = {{{kRed}, 14, 14}, {{kRed, kBlue}, 30, 25}};
    UseDatabase(Database({OpenShape(8, 10)}));
    generator->totalUnderlayItemCount = 0;
    generator->totalOverlayItemCount = 0;
    for (const Case& c : cases) {
        generator->goalIds = c.goals;
        // The first seed whose fill holds exactly that many goal colours.
        bool found = false;
        // The bound keeps the search finite. If no seed matches, found stays false and the check
        // after the loop reports it.
        for (uint32_t i = 1; i < 2000 && !found; ++i) {
            const LevelData level = generator->GenerateRandomLevelData(i * 2654435761u);
            int items = 0;
            // Counting all cells is enough here, because the open shape has no blank or shifter
            // cells that the goal count would leave out.
            for (int id : level.Boards[0].NormalItemIds.values()) {
                if (std::ranges::find(c.goals, id) != c.goals.end()) ++items;
            }
            if (items != c.items) continue;
            found = true;
            int sum = 0;
            for (int amount : level.GoalSaveData.GoalAmounts) sum += amount;
            EXPECT_EQ(sum, c.items);
            EXPECT_EQ(level.MoveCount, c.moves);
        }
        EXPECT_TRUE(found) << c.items;
    }
}

TEST_F(RandomLevelGeneratorTest, UnusableDatabasesGiveClearErrors) {
    UseDatabase(Database({}));
    EXPECT_THROW(generator->GenerateRandomLevelData(1), std::runtime_error);

    // Shapes under the keys 0 and 5: a draw of 1 names the missing key.
    ItemDatabaseSO gap = Database({OpenShape(8, 10)});
    // Two shapes make the generator draw 0 or 1, and the drawn number is used as the key itself.
    // Key 5 can therefore not be drawn, and a draw of 1 finds nothing.
    gap.Boards[5] = OpenShape(8, 10);
    UseDatabase(gap);
    // Searches for a seed whose first draw is 1, since the first draw picks the shape.
    uint32_t seed = 1;
    while (XorShift32(seed).NextBelow(2) != 1) ++seed;
    try {
        generator->GenerateRandomLevelData(seed);
        FAIL() << "no error for a missing shape key";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no board shape 1"), std::string::npos) << e.what();
    }

    // A shape whose cell types do not cover it.
    BoardSpriteSaveData broken = OpenShape(8, 10);
    // The cell matrix still has 10 rows while Height now says 9, so the two disagree and the
    // generator must refuse the shape.
    broken.Height = 9;
    UseDatabase(Database({broken}));
    EXPECT_THROW(generator->GenerateRandomLevelData(1), std::runtime_error);
}

// The caller does not know the seed here, so only properties that do not depend on a particular
// board are checked.
TEST_F(RandomLevelGeneratorTest, UnseededGenerationMakesAPlayableLevel) {
    const LevelData level = generator->GenerateRandomLevelData();
    ASSERT_EQ(level.Boards.size(), 1u);
    EXPECT_TRUE(database.Boards.contains(level.Boards[0].BoardSpriteID));
    EXPECT_GT(level.MoveCount, 0);
}

}  // namespace
}  // namespace gf::test
