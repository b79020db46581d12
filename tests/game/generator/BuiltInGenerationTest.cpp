// SPDX-License-Identifier: MIT
#include "engine/json/ObjectSerializer.h"
#include "engine/resources/Resources.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemKindRegistry.h"
#include "game/level/RandomLevelGenerator.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

// The built-in database accepts only item kinds the game registered; kinds this module's binary
// does not link get placeholders, so the file can be read.
const ItemDatabaseSO& BuiltInDatabase() {
    static const bool registered = [] {
        const auto text = Resources::LoadText("data/items");
        if (!text) return false;
        const nlohmann::json items = nlohmann::json::parse(*text);
        ItemKindRegistry& registry = ItemKindRegistry::Instance();
        for (const char* list : {"normalItems", "boosters"}) {
            for (const auto& item : items.value(list, nlohmann::json::array())) {
                const std::string kind = item.value("kind", "");
                if (kind.empty() || registry.HasItemKind(kind)) continue;
                registry.RegisterItem(kind,
                                      [](GameObject*, const ItemData&) -> IBoardItem* { return nullptr; });
            }
        }
        return true;
    }();
    (void)registered;
    return ItemDatabaseSO::BuiltIn();
}

// The invariants a level file reader relies on, checked against the built-in database.
void ExpectReadable(const LevelData& level) {
    const ItemDatabaseSO& database = BuiltInDatabase();
    ASSERT_EQ(level.Boards.size(), 1u);
    const BoardData& board = level.Boards[0];
    ASSERT_TRUE(database.Boards.contains(board.BoardSpriteID));
    const BoardSpriteSaveData& shape = database.Boards.at(board.BoardSpriteID);
    EXPECT_EQ(board.NormalItemIds.width(), shape.Width);
    EXPECT_EQ(board.NormalItemIds.height(), shape.Height);
    for (int id : board.NormalItemIds.values()) EXPECT_TRUE(database.NormalItems.contains(id)) << id;
    for (const auto* layer : {&board.UnderlayItemIds, &board.OverlayItemIds}) {
        for (const auto& [cell, id] : *layer) {
            EXPECT_TRUE(board.NormalItemIds.Contains(cell.x, cell.y));
            EXPECT_TRUE(database.NormalItems.contains(id)) << id;
        }
    }
    EXPECT_EQ(level.GoalSaveData.GoalIDs.size(), level.GoalSaveData.GoalAmounts.size());
    for (int id : level.GoalSaveData.GoalIDs) EXPECT_TRUE(database.NormalItems.contains(id)) << id;
    EXPECT_TRUE(database.Backgrounds.contains(level.backgroundID));
    EXPECT_GT(level.MoveCount, 0);
    EXPECT_LE(level.MoveCount, 25);
}

TEST(BuiltInGenerationTest, ToolLevelsFollowFromTheSeedAloneAndAreReadable) {
    BuiltInDatabase();
    for (uint32_t seed : {1u, 77u, 4000000000u}) {
        const LevelData a = GenerateLevel(seed);
        const LevelData b = GenerateLevel(seed);
        EXPECT_EQ(ObjectSerializer::Serialize(a), ObjectSerializer::Serialize(b)) << seed;
        ExpectReadable(a);
    }
    EXPECT_NE(ObjectSerializer::Serialize(GenerateLevel(1)), ObjectSerializer::Serialize(GenerateLevel(2)));
}

class BuiltInGeneratorComponentTest : public EngineFixture {};

TEST_F(BuiltInGeneratorComponentTest, FirstGenerationLoadsTheBuiltInSettings) {
    BuiltInDatabase();
    auto* generator = GameObject::Create("Generator")->AddComponent<RandomLevelGenerator>();
    EXPECT_TRUE(generator->goalIds.empty());
    const LevelData level = generator->GenerateRandomLevelData();
    EXPECT_EQ(generator->settings().goalIds,
              RandomLevelGeneratorSettings::LoadBuiltIn(BuiltInDatabase()).goalIds);
    EXPECT_FALSE(generator->goalIds.empty());
    ExpectReadable(level);
}

}  // namespace
}  // namespace gf::test
