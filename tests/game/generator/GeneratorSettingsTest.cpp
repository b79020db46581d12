// SPDX-License-Identifier: MIT
#include "GeneratorSupport.h"
#include "engine/json/JsonError.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace gf::test {
namespace {

// Feeds JSON text to RandomLevelGeneratorSettings::Parse and checks either the resulting fields or
// the JsonError it throws. Parsing takes an item database, because ids in the settings must exist
// there; this one knows the ids 0 to 4, 20, 30 and 31. It is built on first use and then shared by
// the tests, which only read it. Error cases are rows of a table, so a new rule needs only another
// row.
const ItemDatabaseSO& TestDatabase() {
    static const ItemDatabaseSO database = Database({OpenShape(8, 10)});
    return database;
}

TEST(GeneratorSettingsTest, BuiltInSettingsAreValid) {
    // The text is loaded separately from parsing, so an absent resource fails at the next line and
    // not as a parse error.
    const auto text = Resources::LoadText(RandomLevelGeneratorSettings::kResourcePath);
    ASSERT_TRUE(text.has_value());
    const auto settings = RandomLevelGeneratorSettings::Parse(*text, "data/generator.json", TestDatabase());
    EXPECT_EQ(settings.normalItemTypesToSpawn.size(), 5u);
    EXPECT_FALSE(settings.goalIds.empty());
}

// The JSON leaves out spawnAbleFillerItemIds, so the last expectation sees the default of 0 to 4.
// The other fields are all given and must replace their defaults.
TEST(GeneratorSettingsTest, ReadsEveryFieldAndKeepsDefaultFillers) {
    const auto settings = RandomLevelGeneratorSettings::Parse(
        R"({"normalItemTypesToSpawn": [0, 1, 2], "totalUnderlayItemCount": 3, "underlayItemTypesToSpawn": [31],
            "totalOverlayItemCount": 2, "overlayItemTypesToSpawn": [20], "goalIds": [31, 0],
            "boardPosition": {"x": 1, "y": 2, "z": 3}})",
        "g.json", TestDatabase());
    EXPECT_EQ(settings.normalItemTypesToSpawn, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(settings.totalUnderlayItemCount, 3);
    EXPECT_EQ(settings.underlayItemTypesToSpawn, std::vector<int>{kDarkGrass});
    EXPECT_EQ(settings.totalOverlayItemCount, 2);
    EXPECT_EQ(settings.overlayItemTypesToSpawn, std::vector<int>{kStone});
    // The goals keep the order of the JSON, 31 before 0, and are not sorted by id.
    EXPECT_EQ(settings.goalIds, (std::vector<int>{kDarkGrass, kRed}));
    EXPECT_EQ(settings.boardPosition, (Vector3{1.f, 2.f, 3.f}));
    EXPECT_EQ(settings.spawnAbleFillerItemIds, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(GeneratorSettingsTest, BadSettingsNameTheFieldAndTheProblem) {
    struct Case {
        const char* json;
        // Must match exactly. A fault in one array element carries its index, as in
        // normalItemTypesToSpawn[2], while a fault in the whole list carries the bare name.
        const char* field;
        // Only a part of the message, so the rest of the wording can change without breaking the
        // case.
        const char* problem;
    };
    // Each row has one fault and is otherwise acceptable, so the reported field is unambiguous.
    // The colours [0, 0, 1, 1] are four entries but two distinct ids, which is below three. In the
    // goals [0, 1, 0] the repeat is reported at index 2, where the second 0 stands. Goal 20 is a
    // known item and a listed overlay type, yet the row gives no overlay count, so it is never
    // placed.
    const Case cases[] = {
        {R"({"normalItemTypesToSpawn": [0, 1], "goalIds": [0]})", "normalItemTypesToSpawn",
         "at least 3 distinct colour ids, got 2"},
        {R"({"normalItemTypesToSpawn": [0, 0, 1, 1], "goalIds": [0]})", "normalItemTypesToSpawn",
         "at least 3 distinct"},
        {R"({"normalItemTypesToSpawn": [0, 1, 7], "goalIds": [0]})", "normalItemTypesToSpawn[2]",
         "item id 7 is not a normal item"},
        {R"({"normalItemTypesToSpawn": [0, 1, 2], "goalIds": [0], "totalUnderlayItemCount": -1})",
         "totalUnderlayItemCount", "expected a count >= 0, got -1"},
        {R"({"normalItemTypesToSpawn": [0, 1, 2], "goalIds": [0], "totalOverlayItemCount": 3})",
         "overlayItemTypesToSpawn", "at least one id to place 3 items"},
        {R"({"normalItemTypesToSpawn": [0, 1, 2], "goalIds": [0], "underlayItemTypesToSpawn": [99]})",
         "underlayItemTypesToSpawn[0]", "item id 99"},
        {R"({"normalItemTypesToSpawn": [0, 1, 2]})", "goalIds", "at least one goal id"},
        {R"({"normalItemTypesToSpawn": [0, 1, 2], "goalIds": [0, 1, 0]})", "goalIds[2]", "listed twice"},
        {R"({"normalItemTypesToSpawn": [0, 1, 2], "goalIds": [20], "overlayItemTypesToSpawn": [20]})",
         "goalIds[0]", "goal id 20 is never placed"},
        {R"({"normalItemTypesToSpawn": [0, 1, 2], "goalIds": [42]})", "goalIds[0]", "item id 42"},
        {R"({"normalItemTypesToSpawn": [0, 1, 2], "goalIds": [0], "spawnAbleFillerItemIds": []})",
         "spawnAbleFillerItemIds", "at least one filler id"},
        {R"({"normalItemTypesToSpawn": [0, 1, 2], "goalIds": "red"})", "goalIds", "expected"},
        {R"({"normalItemTypesToSpawn": [0, 1, 2], "goalIds": [0], "totalOverlayItemCount": 1.5})",
         "totalOverlayItemCount", "integer"},
        {R"({"normalItemTypesToSpawn": [0, 1, 2], )", "", "invalid JSON"},
    };
    for (const Case& c : cases) {
        try {
            RandomLevelGeneratorSettings::Parse(c.json, "generator.json", TestDatabase());
            // Reached only when Parse accepts the text. ADD_FAILURE does not return, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.file(), "generator.json") << c.json;
            EXPECT_EQ(e.field(), c.field) << c.json << "\n" << e.what();
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << c.json << "\n" << e.what();
        }
    }
}

}  // namespace
}  // namespace gf::test
