// SPDX-License-Identifier: MIT
#include "NetFixture.h"
#include "engine/json/ObjectSerializer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>

namespace gf::test {
namespace {

// Starts the game on prepared level files and checks which level the SaveManager ends up with.
// Files are written or removed before StartGame, which creates the manager; BuiltInLevel decodes
// the fixture's copy of the assets level as the reference.
class SaveManagerWiringTest : public NetFixture {
protected:
    LevelData BuiltInLevel() const {
        const std::string text = validLevel;
        return ObjectSerializer::Deserialize<LevelData>(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), "levels/1");
    }
};

TEST_F(SaveManagerWiringTest, ADownloadThatFailsValidationFallsBackToTheBuiltInLevel) {
    // Decodes with the object serializer but names an item the database does not have.
    LevelData unknownItems = BuiltInLevel();
    // Seven extra moves tell the two records apart: if the downloaded one were used, the
    // comparison below would be off by 7.
    unknownItems.MoveCount = BuiltInLevel().MoveCount + 7;
    unknownItems.SpawnAbleFillerItemIds = {424242};
    WriteText(dataDir + "/Levels/1.json", ObjectSerializer::Serialize(unknownItems));
    LogCapture log;
    SaveManager* save = StartGame(false);
    EXPECT_EQ(save->GetCurrentLevelData().MoveCount, BuiltInLevel().MoveCount);
    EXPECT_TRUE(log.Mentions("level not used: ")) << "the problems are logged";
}

TEST_F(SaveManagerWiringTest, WithoutAnyLevelFileALevelIsGenerated) {
    // The data folder holds no level either, so neither source can supply one.
    std::filesystem::remove(assetsDir + "/levels/1.json");
    SaveManager* save = StartGame(false);
    EXPECT_FALSE(save->GetCurrentLevelData().Boards.empty());
    EXPECT_GT(save->GetCurrentLevelData().MoveCount, 0);
}

}  // namespace
}  // namespace gf::test
