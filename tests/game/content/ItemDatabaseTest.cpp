// SPDX-License-Identifier: MIT
#include "ContentTestSupport.h"
#include "engine/json/JsonError.h"
#include "game/board/ItemDatabaseReader.h"
#include "game/board/ItemIds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace gf::test {
namespace {

using ::testing::HasSubstr;

// Checks the item database from two sides: what the shipped data holds, and how the parser answers
// damaged data. Tests of the first kind read the result of Database() and pin ids, kinds, merge
// pairs, board shapes and lookups. Those of the second take a fresh copy of ShippedItemsJson(),
// break it with EntryOf, EraseEntry or a direct edit, and hand the text to ItemDatabaseSO::Parse.
// An unknown id must make a lookup throw std::out_of_range, except that GetNormalItemAction gives
// null, while refused text must raise JsonError.
TEST(ItemDatabase, ShipsTheIdsTheCodeReliesOn) {
    const ItemDatabaseSO& db = Database();
    for (int id = ItemIds::kFirstColour; id <= ItemIds::kLastColour; ++id) {
        // Has to be fatal, because GetNormalItem on the next line throws for an id the map does
        // not hold.
        ASSERT_TRUE(db.NormalItems.contains(id)) << id;
        EXPECT_EQ(db.GetNormalItem(id).kind, "MatchItem") << id;
    }
    EXPECT_EQ(db.coinID, ItemIds::kCoin);
    EXPECT_TRUE(db.NormalItems.contains(ItemIds::kCoin));
    // The ids are written out as numbers, so renumbering the data is noticed here even if the
    // ItemIds constants are changed along with it.
    const std::pair<int, const char*> boosters[] = {{100, "TNTBooster"},
                                                    {101, "HorizontalRocketBooster"},
                                                    {102, "VerticalRocketBooster"},
                                                    {103, "LightBallBooster"},
                                                    {104, "MissileBooster"}};
    for (const auto& [id, kind] : boosters) EXPECT_EQ(db.GetBooster(id).kind, kind) << id;
    // Boosters holds two kinds of entry: the five boosters checked above and the power-ups, which
    // IsBooster tells apart by id. The actions go into a set, so the order and exact ids of the
    // power-ups do not matter, just that their ids start at kFirstPowerUp or later.
    std::set<std::string> powerUps;
    for (const auto& [id, item] : db.Boosters) {
        if (!ItemIds::IsBooster(id)) {
            EXPECT_GE(id, ItemIds::kFirstPowerUp);
            powerUps.insert(item.ItemAction);
        }
    }
    EXPECT_EQ(powerUps, (std::set<std::string>{"HammerPowerUpAction", "BowPowerUpAction",
                                               "CannonPowerUpAction", "ShufflePowerUpAction"}));
    // The two maps must not share an id. GetNormalItemAction accepts an id of either map, so a
    // shared one would be ambiguous.
    for (const auto& [id, item] : db.NormalItems) EXPECT_FALSE(db.Boosters.contains(id)) << id;
}

TEST(ItemDatabase, DarkGrassIsOneAboveLightGrassAndTurnsIntoItsPicture) {
    const ItemDatabaseSO& db = Database();
    // The dark grass is searched by kind, not by a fixed id; -1 means that none was found.
    int darkGrass = -1;
    for (const auto& [id, item] : db.NormalItems) {
        if (item.kind == "DarkGrassUnderlayBoardItem") darkGrass = id;
    }
    // Stops here when the search failed, since the next line would otherwise look up id -2 and
    // throw.
    ASSERT_NE(darkGrass, -1);
    const ItemData& light = db.GetNormalItem(darkGrass - 1);
    EXPECT_EQ(light.kind, "LightGrassUnderLayBoardItem");
    EXPECT_EQ(db.GetNormalItem(darkGrass).secondSprite, light.ItemSprite);
}

// Merges are stored for unordered pairs, but FindMerge(a, b) cares about the order of its
// arguments. The test therefore asks for both orders and requires that one of them answers.
TEST(ItemDatabase, MergeTableHasEveryBoosterPairOnceWithLightBallAndMissileFirst) {
    const ItemDatabaseSO& db = Database();
    // Five boosters give 5 pairs of equal and 5 * 4 / 2 = 10 pairs of different boosters, 15 in
    // all.
    EXPECT_EQ(db.BoosterMergeAction.size(), 15u);
    for (int a = ItemIds::kTnt; a <= ItemIds::kMissile; ++a) {
        // Starting at a visits each unordered pair once and keeps a <= b, which the check of
        // firstId below relies on.
        for (int b = a; b <= ItemIds::kMissile; ++b) {
            const BoosterMergeEntry* forward = db.FindMerge(a, b);
            const BoosterMergeEntry* reverse = db.FindMerge(b, a);
            // Fatal, because one of the two pointers is dereferenced further down.
            ASSERT_TRUE(forward || reverse) << a << "+" << b;
            // For a == b both calls ask the same question and both succeed, so the rule of a
            // single entry can be tested just for different boosters.
            if (a != b) {
                EXPECT_FALSE(forward && reverse) << a << "+" << b;
            }
            const BoosterMergeEntry& entry = forward ? *forward : *reverse;
            EXPECT_FALSE(entry.actionKind.empty());
            // The forwarding merges run the first booster's action.
            if (b == ItemIds::kLightBall || b == ItemIds::kMissile) {
                // The light ball goes before the missile, and both go before the rest. A rocket
                // 101 with the missile 104 must have firstId 104, but the light ball 103 with the
                // missile 104 must have firstId 103.
                EXPECT_EQ(entry.firstId, a == ItemIds::kLightBall ? a : b) << a << "+" << b;
            }
        }
    }
    // The loop has already stopped the test if this pair is missing, so the pointer can be
    // dereferenced.
    EXPECT_EQ(db.FindMerge(ItemIds::kTnt, ItemIds::kTnt)->actionKind, "TntTntMergeAction");
    EXPECT_EQ(db.FindMerge(ItemIds::kLightBall, ItemIds::kMissile)->actionKind,
              "LightBallMissileMergeAction");
    // The reversed order finds nothing, so a caller that does not know which booster comes first
    // has to try both.
    EXPECT_EQ(db.FindMerge(ItemIds::kMissile, ItemIds::kLightBall), nullptr);
}

TEST(ItemDatabase, BoardShapesAreReadFromTheTopRowDown) {
    const ItemDatabaseSO& db = Database();
    const BoardSpriteSaveData& classic = db.GetBoardSpriteData(0);
    EXPECT_EQ(classic.Width, 8);
    EXPECT_EQ(classic.Height, 10);
    for (int x = 0; x < 8; ++x) {
        // y counts upwards from the bottom row, so the spawners written in the first text row of a
        // board 10 high stand at y 9.
        EXPECT_EQ(classic.TypeAt(x, 9), CellType::SPAWNER);
        for (int y = 0; y < 9; ++y) EXPECT_EQ(classic.TypeAt(x, y), CellType::NORMAL);
    }
    // The cut-corner board: its text starts "##SSSS##" and ends "##....##".
    const BoardSpriteSaveData& corners = db.GetBoardSpriteData(1);
    EXPECT_EQ(corners.CellTypeMatrix.At(0, 0), CellType::BLANK);
    // Character 2 of the first text row is 'S' and becomes (2, 9). Character 2 of the last text
    // row is '.' and becomes (2, 0). Reading the rows in the wrong direction would swap the two.
    EXPECT_EQ(corners.TypeAt(2, 9), CellType::SPAWNER);
    EXPECT_EQ(corners.TypeAt(0, 0), CellType::BLANK);
    EXPECT_EQ(corners.TypeAt(2, 0), CellType::NORMAL);
    // The corner above is cut away, so the spawner of column 0 stands at y 7 instead of in the top
    // row.
    EXPECT_EQ(corners.TypeAt(0, 7), CellType::SPAWNER);

    // The rest looks at the boards as a whole: a 7 x 9 shape, a blank and a shifter must each turn
    // up somewhere, no matter under which board id.
    std::set<std::pair<int, int>> sizes;
    bool blanks = false;
    bool shifters = false;
    for (const auto& [id, shape] : db.Boards) {
        sizes.insert({shape.Width, shape.Height});
        for (CellType type : shape.CellTypeMatrix.values()) {
            blanks = blanks || type == CellType::BLANK;
            shifters = shifters || type == CellType::SHIFTER;
        }
    }
    EXPECT_GE(db.Boards.size(), 5u);
    EXPECT_TRUE(sizes.contains({7, 9}));
    EXPECT_TRUE(blanks);
    EXPECT_TRUE(shifters);
}

TEST(ItemDatabase, EveryCellOfEveryShippedBoardCanBeRefilled) {
    // Walking up from a cell that holds items, a spawner must come before a hole; items fall
    // through shifters.
    for (const auto& [id, shape] : Database().Boards) {
        for (int x = 0; x < shape.Width; ++x) {
            for (int y = 0; y < shape.Height; ++y) {
                // Blanks and shifters hold no items, and a spawner fills its own cell, so the walk
                // starts from normal cells.
                if (shape.TypeAt(x, y) != CellType::NORMAL) continue;
                int up = y;
                // The height is compared first, so TypeAt is not asked for a row above the board.
                // From (0, 0) of the classic board the walk climbs to up = 9 and stops at the
                // spawner.
                while (up < shape.Height && (shape.TypeAt(x, up) == CellType::NORMAL ||
                                             shape.TypeAt(x, up) == CellType::SHIFTER)) {
                    ++up;
                }
                // Reaching up == Height means that the column ended without a spawner, which fails
                // just like stopping at a blank.
                EXPECT_TRUE(up < shape.Height && shape.TypeAt(x, up) == CellType::SPAWNER)
                    << "board " << id << " cell (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(ItemDatabase, RowsAndShapesConvertBothWays) {
    // The first string is the top row, y 2. Its character 3, '|', is therefore the shifter at (3,
    // 2), and character 2 of the middle string is the blank at (2, 1).
    const std::vector<std::string> rows = {"SS#|", "..#|", "...."};
    const auto shape = ItemDatabaseReader::ShapeFromRows(rows);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Width, 4);
    EXPECT_EQ(shape->Height, 3);
    EXPECT_EQ(shape->TypeAt(3, 2), CellType::SHIFTER);
    EXPECT_EQ(shape->TypeAt(2, 1), CellType::BLANK);
    EXPECT_EQ(shape->TypeAt(0, 0), CellType::NORMAL);
    EXPECT_EQ(ItemDatabaseReader::RowsOf(*shape), rows);
    // Rows of unequal length, an unknown character and an empty list yield an empty result instead
    // of an exception.
    EXPECT_FALSE(ItemDatabaseReader::ShapeFromRows({"SS", "..."}));
    EXPECT_FALSE(ItemDatabaseReader::ShapeFromRows({"SX"}));
    EXPECT_FALSE(ItemDatabaseReader::ShapeFromRows({}));
}

// The getters search one map each and must not fall back to the other. That is why id 100, a
// booster, is asked of the normal items and id 0, a colour, of the boosters.
TEST(ItemDatabase, MissingIdsNameTheMapAndTheId) {
    const ItemDatabaseSO& db = Database();
    struct Case {
        const char* what;
        std::function<void()> lookup;
        const char* fragment;
    };
    const Case cases[] = {
        {"normal item", [&] { db.GetNormalItem(100); }, "ItemDatabaseSO.NormalItems has no entry for id 100"},
        {"booster", [&] { db.GetBooster(0); }, "ItemDatabaseSO.Boosters has no entry for id 0"},
        {"normal sprite", [&] { db.GetItemSprite(-1); }, "NormalItems has no entry for id -1"},
        {"booster sprite", [&] { db.GetBoosterSprite(7); }, "Boosters has no entry for id 7"},
        {"normal effect", [&] { db.GetNormalItemParticleEffect(999); },
         "NormalItems has no entry for id 999"},
        {"booster effect", [&] { db.GetBoosterParticleEffect(8); }, "Boosters has no entry for id 8"},
        {"booster action", [&] { db.GetBoosterItemAction(3); }, "Boosters has no entry for id 3"},
        {"board", [&] { db.GetBoardSpriteData(77); }, "ItemDatabaseSO.Boards has no entry for id 77"},
    };
    for (const Case& c : cases) {
        try {
            c.lookup();
            // Reached when the lookup returns normally. An exception of another type leaves the
            // loop and is reported by the test framework as a failure.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::out_of_range& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.fragment)) << c.what;
        }
    }
}

TEST(ItemDatabase, LookupsReturnTheEntryOfTheirMap) {
    const ItemDatabaseSO& db = Database();
    EXPECT_EQ(db.GetItemSprite(0), "items/red");
    EXPECT_EQ(db.GetBoosterSprite(100), "boosters/tnt");
    EXPECT_EQ(db.GetBoosterItemAction(104), "MissileBoosterAction");
    EXPECT_EQ(db.GetNormalItemParticleEffect(2), "effects/burst_blue");
    EXPECT_EQ(db.GetBoosterCreationEffect(), "effects/booster_creation");
}

// Unlike the throwing getters, this one returns a pointer to the action name. Id 101 exists just
// among the boosters, so its answer proves the fallback; 999 and -1 are in neither map and give
// null.
TEST(ItemDatabase, NormalItemActionFallsBackToBoostersAndIsNullForUnknownIds) {
    const ItemDatabaseSO& db = Database();
    ASSERT_NE(db.GetNormalItemAction(0), nullptr);
    EXPECT_EQ(*db.GetNormalItemAction(0), "MatchItemAction");
    ASSERT_NE(db.GetNormalItemAction(101), nullptr);
    EXPECT_EQ(*db.GetNormalItemAction(101), "HorizontalRocketBoosterAction");
    EXPECT_EQ(db.GetNormalItemAction(999), nullptr);
    EXPECT_EQ(db.GetNormalItemAction(-1), nullptr);
}

// Finds the entry of `id` in the named array of the document.
nlohmann::json& EntryOf(nlohmann::json& doc, const char* list, int id) {
    for (nlohmann::json& entry : doc[list]) {
        // Returns a reference into doc, so assigning to a member or erasing one changes the
        // document itself.
        if (entry["id"] == id) return entry;
    }
    // A case that wants to edit an entry the shipped data does not have ends with this error
    // instead of testing an unchanged document.
    throw std::runtime_error("no entry " + std::to_string(id));
}

// Removes the first entry with the id and returns at once, because erasing from the array
// invalidates the iterator. When no entry matches, the document stays as it was and the case then
// fails as accepted.
void EraseEntry(nlohmann::json& doc, const char* list, int id) {
    auto& array = doc[list];
    for (auto it = array.begin(); it != array.end(); ++it) {
        if ((*it)["id"] == id) {
            array.erase(it);
            return;
        }
    }
}

TEST(ItemDatabase, BrokenFilesAreRefusedWithFileFieldAndExpectation) {
    EnsureItemKinds();
    // One damaged document: a label for failure messages, the edit that does the damage, and a
    // part of the message that must name the place and the expected value.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        const char* fragment;
    };
    const Case cases[] = {
        {"id in both maps",
         [](auto& d) {
             // Id 3 belongs to a colour. The shipped list has nine entries, the five boosters and
             // four power-ups, so the appended one is reported as boosters[9].
             d["boosters"].push_back({{"id", 3}, {"name", "x"}, {"kind", "TNTBooster"}, {"sprite", "s"}});
         },
         "boosters[9].id: expected a booster id from 100"},
        {"id twice",
         [](auto& d) {
             d["normalItems"].push_back({{"id", 3}, {"name", "x"}, {"kind", "MatchItem"}, {"sprite", "s"}});
         },
         "id: expected an id not used before, got 3 (already used by normalItems[3])"},
        {"booster id twice",
         [](auto& d) {
             // Id 105 lies past the five boosters and is already taken by a power-up, so the
             // complaint is about the repetition and not about the range.
             d["boosters"].push_back({{"id", 105}, {"name", "x"}, {"sprite", "s"}});
         },
         "boosters[9].id: expected an id not used before, got 105"},
        {"unknown kind", [](auto& d) { EntryOf(d, "normalItems", 10)["kind"] = "Crate"; },
         "normalItems[6].kind: expected a board item kind known to the game, got \"Crate\""},
        {"missing kind", [](auto& d) { EntryOf(d, "boosters", 100).erase("kind"); },
         "boosters[0].kind: expected a board item kind, got nothing"},
        {"missing colour", [](auto& d) { EraseEntry(d, "normalItems", 3); },
         "normalItems: expected the colour items 0 to 4, got no item 3"},
        {"missing coin", [](auto& d) { EraseEntry(d, "normalItems", 8); }, "expected the coin item 8"},
        {"coin id", [](auto& d) { d["coinID"] = 9; }, "coinID: expected 8, got 9"},
        {"missing booster", [](auto& d) { EraseEntry(d, "boosters", 102); },
         "boosters: expected the boosters 100 to 104, got no booster 102"},
        {"power-up below the range",
         [](auto& d) {
             d["normalItems"].push_back({{"id", 120}, {"name", "x"}, {"kind", "MatchItem"}, {"sprite", "s"}});
         },
         "expected an id from 0 to 99"},
        {"dark grass not above light grass", [](auto& d) { EntryOf(d, "normalItems", 31)["id"] = 33; },
         "expected a dark grass id one above a light grass"},
        {"dark grass second picture",
         [](auto& d) { EntryOf(d, "normalItems", 31)["secondSprite"] = "items/red"; },
         "secondSprite: expected the light grass sprite \"items/light_grass\", got \"items/red\""},
        {"empty sprite", [](auto& d) { EntryOf(d, "normalItems", 0)["sprite"] = ""; },
         "normalItems[0].sprite: expected a sprite name"},
        {"merge with a colour", [](auto& d) { d["merges"][2]["second"] = 4; },
         "merges[2].second: expected a booster id from 100 to 104, got 4"},
        {"merge pair twice",
         [](auto& d) {
             // The pair is appended as (101, 100) but reported as (100, 101), so swapping the two
             // boosters does not get around the rule of one entry per pair. The index is 15
             // because the shipped table fills 0 to 14.
             d["merges"].push_back({{"first", 101}, {"second", 100}, {"action", "X"}});
         },
         "merges[15]: expected one entry per booster pair, got a second entry for (100, 101)"},
        {"ragged board", [](auto& d) { d["boards"]["2"]["rows"][3] = "......."; },
         "boards[\"2\"].rows[3]: expected a row of 8 cells like the first row, got 7"},
        {"unknown cell character", [](auto& d) { d["boards"]["0"]["rows"][4] = "...x...."; },
         "boards[\"0\"].rows[4]: expected only the cell characters 'S' '.' '#' '|', got \"x\" at column 3"},
        {"board without spawner", [](auto& d) { d["boards"]["4"]["rows"][0] = "......."; },
         "boards[\"4\"].rows: expected at least one spawner cell 'S'"},
        {"no default board", [](auto& d) { d["boards"].erase("0"); }, "boards: expected the default board 0"},
        {"missing effect", [](auto& d) { d["effects"].erase("missileHitEffect"); },
         "effects[\"missileHitEffect\"]: expected an effect name, got nothing"},
        {"wrong type", [](auto& d) { d["normalItems"][0]["id"] = "0"; },
         "normalItems[0].id: expected an integer, got a string"},
        {"missing member", [](auto& d) { d.erase("merges"); }, "merges: expected an array, got nothing"},
        {"wrong flag type",
         [](auto& d) {
             // The number 1 is not taken for true; a flag has to be a JSON boolean.
             d["normalItems"][0]["flags"] = {{"isMatchable", 1}};
         },
         "normalItems[0].flags.isMatchable: expected a boolean"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps the damage of one case out of the next.
        nlohmann::json doc = ShippedItemsJson();
        c.breakIt(doc);
        try {
            // The document goes back to text, so the case runs through the same entry point as a
            // real file. The name passed here must come back in e.file().
            ItemDatabaseSO::Parse(doc.dump(), "data/items.json");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const JsonError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.fragment)) << c.what;
            EXPECT_EQ(e.file(), "data/items.json") << c.what;
        }
    }
}

TEST(ItemDatabase, TextThatIsNotJsonIsAJsonError) {
    EnsureItemKinds();
    // The first two texts are not valid JSON. The last two are valid but not objects, and they
    // must end in the same exception type.
    for (const char* text : {"", "{\"coinID\": 8,", "[]", "42"}) {
        try {
            ItemDatabaseSO::Parse(text, "items.json");
            ADD_FAILURE() << text;
        } catch (const JsonError& e) {
            EXPECT_THAT(e.what(), HasSubstr("items.json: ")) << text;
        }
    }
}

TEST(ItemDatabase, TemplateFlagsAreReadOnlyWhereGiven) {
    const ItemData& coin = Database().GetNormalItem(ItemIds::kCoin);
    // The flag is an optional, and an empty optional does not equal false. This passes just when
    // the data states false, whereas a flag that was not given has no value at all.
    EXPECT_EQ(coin.flags.isMatchable, false);
    EXPECT_FALSE(coin.flags.isFallAble.has_value());
    EXPECT_FALSE(Database().GetNormalItem(0).flags.isMatchable.has_value());
}

}  // namespace
}  // namespace gf::test
