// SPDX-License-Identifier: MIT
#include "engine/json/ObjectSerializer.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/LevelValidator.h"
#include "game/level/RandomLevelGenerator.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

// The invariants a level file reader relies on, checked against the built-in database.
void ExpectReadable(const LevelData& level) {
    const ItemDatabaseSO& database = ItemDatabaseSO::BuiltIn();
    // This and the shape check are fatal because the lines after them index Boards[0] and look the
    // shape up by key. A fatal failure leaves only this helper, and the calling test goes on.
    ASSERT_EQ(level.Boards.size(), 1u);
    const BoardData& board = level.Boards[0];
    ASSERT_TRUE(database.Boards.contains(board.BoardSpriteID));
    const BoardSpriteSaveData& shape = database.Boards.at(board.BoardSpriteID);
    EXPECT_EQ(board.NormalItemIds.width(), shape.Width);
    EXPECT_EQ(board.NormalItemIds.height(), shape.Height);
    for (int id : board.NormalItemIds.values()) EXPECT_TRUE(database.NormalItems.contains(id)) << id;
    // Both layers are sparse maps from cell to item id, so an empty layer passes. A cell outside
    // the grid would belong to no board position.
    for (const auto* layer : {&board.UnderlayItemIds, &board.OverlayItemIds}) {
        for (const auto& [cell, id] : *layer) {
            EXPECT_TRUE(board.NormalItemIds.Contains(cell.x, cell.y));
            EXPECT_TRUE(database.NormalItems.contains(id)) << id;
        }
    }
    // The two lists are parallel: the amount at index i belongs to the goal id at index i, so
    // their lengths must agree.
    EXPECT_EQ(level.GoalSaveData.GoalIDs.size(), level.GoalSaveData.GoalAmounts.size());
    for (int id : level.GoalSaveData.GoalIDs) EXPECT_TRUE(database.NormalItems.contains(id)) << id;
    EXPECT_TRUE(database.Backgrounds.contains(level.backgroundID));
    EXPECT_GT(level.MoveCount, 0);
    EXPECT_LE(level.MoveCount, 25);
    EXPECT_EQ(LevelValidator::Validate(level, database, "generated"), std::vector<std::string>{});
}

TEST(BuiltInGenerationTest, ToolLevelsFollowFromTheSeedAloneAndAreReadable) {
    // The last seed is above 2147483647, the largest signed 32-bit value, so the upper half of the
    // unsigned range is covered too.
    for (uint32_t seed : {1u, 77u, 4000000000u}) {
        const LevelData a = GenerateLevel(seed);
        const LevelData b = GenerateLevel(seed);
        // Comparing the serialized text covers every field that is written out, including both
        // item layers.
        EXPECT_EQ(ObjectSerializer::Serialize(a), ObjectSerializer::Serialize(b)) << seed;
        ExpectReadable(a);
    }
    EXPECT_NE(ObjectSerializer::Serialize(GenerateLevel(1)), ObjectSerializer::Serialize(GenerateLevel(2)));
}

class BuiltInGeneratorComponentTest : public EngineFixture {};

TEST_F(BuiltInGeneratorComponentTest, FirstGenerationLoadsTheBuiltInSettings) {
    auto* generator = GameObject::Create("Generator")->AddComponent<RandomLevelGenerator>();
    // Adding the component loads no settings yet; the goal ids are filled in by the first
    // generation call below.
    EXPECT_TRUE(generator->goalIds.empty());
    const LevelData level = generator->GenerateRandomLevelData();
    EXPECT_EQ(generator->settings().goalIds,
              RandomLevelGeneratorSettings::LoadBuiltIn(ItemDatabaseSO::BuiltIn()).goalIds);
    EXPECT_FALSE(generator->goalIds.empty());
    ExpectReadable(level);
}

}  // namespace
}  // namespace gf::test
