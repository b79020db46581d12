// SPDX-License-Identifier: MIT
#include "ContentTestSupport.h"
#include "engine/json/ObjectSerializer.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/Resources.h"
#include "game/board/ItemIds.h"
#include "game/level/LevelAuthoring.h"
#include "game/level/LevelFileText.h"
#include "game/level/LevelFiles.h"
#include "game/level/TiledLevelExport.h"
#include "game/level/TiledLevelImport.h"
#include "game/level/TiledMapReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace gf::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Checks that levels survive the trip to a Tiled map and back, and that a faulty map is refused
// with a useful message. Map exports a level into the fixture's temporary folder and Edit changes
// the exported text the way a designer would. From there a test either calls
// TiledLevelImport::Read to look at the resulting level, or Import to run the whole tool and look
// at its exit code, streams and output file. Edit searches for exact exporter text, so a change in
// the map format shows up here as a failed edit.
constexpr int kRed = 0;
constexpr int kLightGrass = 30;

// Counts up from level 1 and stops at the first number Resources cannot find. With levels 1, 2 and
// 4 present the result would be 2, so the shipped numbers must have no gap.
int ShippedLevelCount() {
    int count = 0;
    while (Resources::Find("levels/" + std::to_string(count + 1))) ++count;
    return count;
}

// The number must name a built-in level that loads, because its level is dereferenced straight
// away.
LevelData Shipped(int number) { return *LevelFiles::LoadBuiltIn(number, Database()).level; }

class TiledLevelTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test programs running at the same time apart. Tests
    // within one process reuse the same name, which works because the destructor removes the
    // folder before the next fixture is built.
    TiledLevelTest() : dir(fs::temp_directory_path() / ("gleamfall-tiled-" + std::to_string(::getpid()))) {
        Database();
        fs::create_directories(dir);
    }
    ~TiledLevelTest() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // The level as a map, its text changed by `edit` (a designer's painting, in effect).
    std::string Map(const LevelData& level, const std::string& name = "level.tmx") {
        std::ostringstream err;
        // EXPECT records a failed export and still lets the path be returned; ASSERT can only be
        // used in functions that return void.
        EXPECT_TRUE(TiledLevelExport::Write(level, Path(name), "", err)) << err.str();
        return Path(name);
    }
    // Replaces the first occurrence only, so `from` must hold enough text to pick out the right
    // place. Text that is not found fails the test, which would otherwise go on with an unchanged
    // map. A failed ASSERT leaves just this helper, and the calling test carries on.
    void Edit(const std::string& path, const std::string& from, const std::string& to) {
        std::string text = *FileSystem::ReadText(path);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        ASSERT_TRUE(FileSystem::WriteFileAtomic(path, text));
    }

    // Turning both levels into text lets one string comparison cover everything the serializer
    // writes, and a failure prints both texts.
    static std::string Normalised(const LevelData& level) { return ObjectSerializer::Serialize(level, 2); }

    struct Run {
        int code;
        std::string out;
        std::string err;
    };
    // Code 0 does not prove that a file was written: with keepExisting set, an existing output is
    // left alone and the run still succeeds. Tests that care also look at the output file.
    Run Import(const std::string& map, const std::string& output, bool keepExisting = false) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = TiledLevelImport::Run(map, output, keepExisting, out, err);
        return {code, out.str(), err.str()};
    }

    fs::path dir;
};

TEST_F(TiledLevelTest, EveryShippedLevelComesBackFromItsMapUnchanged) {
    const int count = ShippedLevelCount();
    // Without this floor, a resource folder that is not found would give a count of 0, and the
    // loop below would pass without checking anything.
    ASSERT_GE(count, 12);
    for (int n = 1; n <= count; ++n) {
        const LevelData level = Shipped(n);
        // Every round writes the same level.tmx, which is fine because the map is read back before
        // the next level replaces it.
        const TiledLevelImport::Result back = TiledLevelImport::Read(Map(level), Database());
        ASSERT_TRUE(back.level) << "level " << n << ": " << ::testing::PrintToString(back.problems);
        EXPECT_EQ(Normalised(*back.level), Normalised(level)) << "level " << n;
    }
}

TEST_F(TiledLevelTest, APlainBoardComesBackFromItsMapUnchanged) {
    const LevelLoadResult plain = LevelFiles::LoadFile(FixturePath("plain_40x40.json"), Database());
    ASSERT_TRUE(plain.level) << ::testing::PrintToString(plain.problems);
    const std::string map = Map(*plain.level);
    // The maps edited in the other tests are 8 by 10, so this shows that the map size is taken
    // from the board and is not fixed.
    EXPECT_THAT(*FileSystem::ReadText(map), HasSubstr("width=\"40\" height=\"40\""));
    const TiledLevelImport::Result back = TiledLevelImport::Read(map, Database());
    ASSERT_TRUE(back.level) << ::testing::PrintToString(back.problems);
    EXPECT_EQ(Normalised(*back.level), Normalised(*plain.level));
}

// The maps in levels-src are the shipped levels' sources (scripts/import-levels): each level file is
// exactly what importing its map writes.
TEST_F(TiledLevelTest, EveryShippedLevelIsWhatItsMapImportsTo) {
    // From the folder of this source file, three steps up lead to the root of the source tree. The
    // path is the one the compiler saw, so the tree must still be there when the test runs.
    const fs::path sources =
        (fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "levels-src").lexically_normal();
    for (int n = 1; n <= ShippedLevelCount(); ++n) {
        const std::string output = Path(std::to_string(n) + ".json");
        const Run run = Import((sources / (std::to_string(n) + ".tmx")).string(), output);
        // Stops at a failed import, since the next step dereferences the text of the output file.
        ASSERT_EQ(run.code, 0) << "level " << n << ": " << run.err;
        // Compares the raw text and not the normalised level, so formatting and the order of keys
        // count as well.
        EXPECT_EQ(*FileSystem::ReadText(output),
                  *FileSystem::ReadText(*Resources::Find("levels/" + std::to_string(n))))
            << "level " << n << ": run scripts/import-levels";
    }
}

// Tiled itself re-saves the map (offscreen); what it writes must read the same as what the tool wrote.
TEST_F(TiledLevelTest, AMapSavedByTiledImportsTheSame) {
    for (int n : {4, 5, 10, 11}) {
        const LevelData level = Shipped(n);
        const std::string ours = Map(level, "ours.tmx");
        const std::string theirs = Path("theirs.tmx");
        // The offscreen platform lets Tiled run without a display, and the runtime directory
        // points at a folder that is known to exist. Single quotes keep paths with spaces in one
        // piece. All output is dropped, so the exit status is the only sign of failure.
        const std::string command = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + dir.string() +
                                    "' tiled --export-map '" + ours + "' '" + theirs + "' >/dev/null 2>&1";
        // The shell returns a nonzero status for a command it cannot find, so a machine without
        // Tiled fails this test and does not skip it.
        ASSERT_EQ(std::system(command.c_str()), 0) << "tiled must be installed (scripts/install-deps)";
        const TiledLevelImport::Result back = TiledLevelImport::Read(theirs, Database());
        ASSERT_TRUE(back.level) << "level " << n << ": " << ::testing::PrintToString(back.problems);
        EXPECT_EQ(Normalised(*back.level), Normalised(level)) << "level " << n;
    }
}

TEST_F(TiledLevelTest, ListsThatDoNotPairUpStopTheImportWithNothingWritten) {
    struct Case {
        const char* property;
        const char* value;
        const char* message;
    };
    // Each edit changes the length of one list and leaves its partner alone: the first gives two
    // goal ids for one count, the second three filler counts where there were four.
    const Case cases[] = {
        {"name=\"goalIds\" value=\"0\"", "name=\"goalIds\" value=\"3,7\"",
         "Goal Ids and Counts are not equal"},
        {"name=\"fillerCounts\" value=\"1,1,1,1\"", "name=\"fillerCounts\" value=\"1,1,1\"",
         "Spawnable Filler Item Ids and Counts are not equal"},
    };
    for (const Case& c : cases) {
        const std::string map = Map(Shipped(1));
        Edit(map, c.property, c.value);
        const Run run = Import(map, Path("out.json"));
        EXPECT_EQ(run.code, 1) << c.message;
        // Equality rather than a substring: the mismatch must be the only thing reported.
        EXPECT_EQ(run.err, map + ": " + c.message + "\n");
        // The folder is shared by all cases of this test, so an out.json written by an earlier
        // case would show up here too.
        EXPECT_FALSE(fs::exists(Path("out.json"))) << c.message;
    }
}

TEST_F(TiledLevelTest, KeepExistingLeavesAWrittenLevelAlone) {
    const std::string map = Map(Shipped(1));
    const std::string output = Path("1.json");
    ASSERT_TRUE(FileSystem::WriteFileAtomic(output, std::string_view("old")));
    // Keeping the file counts as success, so the notice goes to the normal output and the code is
    // 0.
    const Run kept = Import(map, output, true);
    EXPECT_EQ(kept.code, 0);
    EXPECT_EQ(kept.out, output + ": Level Data Already Exists\n");
    EXPECT_EQ(*FileSystem::ReadText(output), "old");

    // keepExisting is false by default, so the same import now replaces the old text.
    const Run replaced = Import(map, output);
    EXPECT_EQ(replaced.code, 0) << replaced.err;
    EXPECT_EQ(*FileSystem::ReadText(output), LevelFileText::Write(Shipped(1)));
}

TEST_F(TiledLevelTest, TwoBoardsAreReadInTheOrderOfTheirGroupsAndRefusedAsALevel) {
    LevelData level = Shipped(1);
    // This board has shape 1 and the board of level 1 has shape 0, so boards read back in the
    // wrong order would be noticed below.
    BoardData second = Shipped(10).Boards[0];
    level.Boards.push_back(second);
    const std::string map = Map(level);
    // Reading the map and building the level are called as separate steps here because they accept
    // two boards. The limit of one board is applied by TiledLevelImport::Read, which is tried at
    // the end.
    const TiledMapReader::Result read = TiledMapReader::Read(map, Database());
    ASSERT_TRUE(read.problems.empty()) << ::testing::PrintToString(read.problems);
    const LevelAuthoring::Result back = LevelAuthoring::CreateLevelData(read.level, Database());
    ASSERT_TRUE(back.level) << back.error;
    ASSERT_EQ(back.level->Boards.size(), 2u);
    EXPECT_EQ(back.level->Boards[0].BoardSpriteID, 0);
    EXPECT_EQ(back.level->Boards[1].BoardSpriteID, 1);
    EXPECT_EQ(back.level->Boards[1].NormalItemIds, second.NormalItemIds);
    // The game plays one board, so the import refuses to write such a level.
    const TiledLevelImport::Result imported = TiledLevelImport::Read(map, Database());
    EXPECT_FALSE(imported.level);
    EXPECT_THAT(imported.problems, ::testing::Contains(::testing::HasSubstr("expected one board")));
}

// Level 10's board has holes at its bottom corners, (0, 0) among them.
TEST_F(TiledLevelTest, GoalsCountedOnTheBoardsSkipATileOnAHoleThatIsStillWritten) {
    LevelData level = Shipped(10);
    BoardData& board = level.Boards[0];
    // Turns every red tile of the shipped board into item 1, so that the number of reds depends
    // only on the tiles painted next.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (board.NormalItemIds.At(x, y) == kRed) board.NormalItemIds.At(x, y) = 1;
        }
    }
    // Columns 2 to 6 get one red each, in rows 5, 6, 5, 6 and 5: five reds to count.
    for (int x = 2; x < 7; ++x) board.NormalItemIds.At(x, x % 2 == 0 ? 5 : 6) = kRed;
    // A sixth red and one more patch of grass go on the hole. Counting them would give 6 reds and
    // 17 grass, where 5 and 16 are expected.
    board.NormalItemIds.At(0, 0) = kRed;
    board.UnderlayItemIds[{0, 0}] = kLightGrass;
    // The amounts of 1 only give the exporter two numbers to write. The edit below turns them into
    // auto, and the space after the comma has to be accepted.
    level.GoalSaveData = {{kRed, kLightGrass}, {1, 1}};
    const std::string map = Map(level);
    Edit(map, "name=\"goalCounts\" value=\"1,1\"", "name=\"goalCounts\" value=\"auto, auto\"");
    const TiledLevelImport::Result back = TiledLevelImport::Read(map, Database());
    ASSERT_TRUE(back.level) << ::testing::PrintToString(back.problems);
    EXPECT_EQ(back.level->GoalSaveData.GoalAmounts, (std::vector<int>{5, 16}));
    // The hole affects the counting alone: the tile and the grass painted on it are kept in the
    // level.
    EXPECT_EQ(back.level->Boards[0].NormalItemIds.At(0, 0), kRed);
    EXPECT_EQ(back.level->Boards[0].UnderlayItemIds.at({0, 0}), kLightGrass);
}

TEST_F(TiledLevelTest, CountingGoalsOnTheBoardsCountsEveryLayer) {
    BoardData board;
    board.NormalItemIds = Grid2D<int>(8, 10, ItemIds::kNone);
    for (int x = 0; x < 5; ++x) board.NormalItemIds.At(x, 3) = kRed;
    board.UnderlayItemIds[{1, 3}] = kLightGrass;
    // The grass lies under one of the five reds and both are counted. Item 2 is on no layer and
    // keeps its place in the result with 0, so the amounts stay in step with the ids asked for.
    EXPECT_EQ(LevelAuthoring::CountGoalsOnBoards({board}, {kRed, kLightGrass, 2}, Database()),
              (std::vector<int>{5, 1, 0}));
}

// Each fault the designer can paint is reported with the layer, Tiled's tile position and the board cell.
TEST_F(TiledLevelTest, AFaultyTileIsNamedByLayerTileAndCell) {
    struct Case {
        const char* layer;  // "cells", or empty for the items layer
        const char* to;     // the gid painted at Tiled's tile (0, 0)
        const char* message;
    };
    // The exporter's text from the layer name up to its first tile value. Tiled lists rows from
    // the top and the board counts them from the bottom, so with 10 rows tile (0, 0) is cell (0,
    // 9).
    const std::string items = "name=\"items\" width=\"8\" height=\"10\">\n   <data encoding=\"csv\">\n";
    const std::string cells = "name=\"cells\" width=\"8\" height=\"10\">\n   <data encoding=\"csv\">\n";
    const std::string exported = *FileSystem::ReadText(Map(Shipped(1)));
    const size_t start = exported.find(items) + items.size();
    // The gid that level 1 has at the first tile, cut out between the layer head and the first
    // comma, so the test does not depend on which item lies there.
    const std::string firstTile = exported.substr(start, exported.find(',', start) - start);
    // In the items cases an item's gid is its id plus one: 9 is reported as item 8 and 31 as item
    // 30. In the cells layer 202 is SPAWNER, the type that shape 0 has at this cell, and 203 is
    // BLANK.
    const Case cases[] = {
        {"", "9",
         "layer 'board 1/items', tile (0, 0), cell (0, 9): expected -1 or an item id that can be played, got "
         "8"},
        {"", "31",
         "layer 'board 1/items', tile (0, 0), cell (0, 9): expected an item of the items layer, got light "
         "grass (30), which belongs on the underlays layer"},
        {"", "77",
         "layer 'board 1/items', tile (0, 0), cell (0, 9): expected a tile with an itemId property, got "
         "tile 77"},
        {"", "202",
         "layer 'board 1/items', tile (0, 0), cell (0, 9): expected an item tile, got the cell type tile "
         "SPAWNER"},
        {"cells", "203",
         "layer 'board 1/cells', tile (0, 0), cell (0, 9): expected SPAWNER as in board shape 0, "
         "got BLANK"},
    };
    for (const Case& c : cases) {
        const std::string map = Map(Shipped(1));
        const bool onCells = std::string(c.layer) == "cells";
        // The layer head is part of both texts, because the gid alone would also match in other
        // places. The trailing comma makes sure that the whole number is replaced.
        Edit(map, (onCells ? cells : items) + (onCells ? "202" : firstTile) + ",",
             (onCells ? cells : items) + c.to + ",");
        const Run run = Import(map, Path("out.json"));
        EXPECT_EQ(run.code, 1) << c.message;
        EXPECT_THAT(run.err, HasSubstr(map + ": " + c.message));
        EXPECT_FALSE(fs::exists(Path("out.json")));
    }
}

// Maps come from outside the game: whatever is wrong with one is reported, nothing is written.
TEST_F(TiledLevelTest, AMapTiledCouldNotHaveWrittenIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::string from;  // empty: `to` is the whole file
        std::string to;
        const char* message;
    };
    const std::string items = "name=\"items\" width=\"8\" height=\"10\">\n   <data encoding=\"csv\">";
    // Each case breaks one thing in a map that is otherwise good. The size case includes tilewidth
    // so that it matches the map element and not a layer of the same size. The short data case
    // puts one value in front of the 8 x 10 = 80 tiles, which gives 81.
    const Case cases[] = {
        {"not XML", "<?xml", "<<", "(map): not an XML file: "},
        {"no map", "", "<?xml version=\"1.0\"?>\n<tileset/>\n",
         "expected a Tiled map (a <map> element), got none"},
        {"infinite", "infinite=\"0\"", "infinite=\"1\"", "the map is infinite"},
        {"too large", "width=\"8\" height=\"10\" tilewidth", "width=\"100000\" height=\"10\" tilewidth",
         "expected a map of 1 x 1 to 64 x 64 tiles, got 100000 x 10"},
        {"compressed", items,
         "name=\"items\" width=\"8\" height=\"10\">\n   <data encoding=\"base64\" compression=\"zlib\">",
         "layer 'board 1/items': the tiles are compressed (zlib)"},
        {"short data", items + "\n", items + "\n7,\n", "layer 'board 1/items': expected 80 tiles, got 81"},
        {"not a number", items + "\n", items + "\nx", "layer 'board 1/items': the CSV data holds"},
        {"layer size", "name=\"items\" width=\"8\"", "name=\"items\" width=\"7\"",
         "layer 'board 1/items': expected the map's size 8 x 10"},
        {"unknown layer", "name=\"overlays\"", "name=\"covers\"",
         "layer 'board 1/covers': expected a layer named cells, underlays, items or overlays"},
        {"no tileset", "source=\"gleamfall.tsx\"", "source=\"missing.tsx\"",
         "tileset 'missing.tsx': cannot be read"},
        {"bad moves", "name=\"moveCount\" type=\"int\" value=\"20\"",
         "name=\"moveCount\" type=\"int\" value=\"many\"",
         "map property 'moveCount': expected a whole number, got 'many'"},
        {"bad goals", "name=\"goalIds\" value=\"0\"", "name=\"goalIds\" value=\"red\"",
         "map property 'goalIds': expected numbers separated by commas, got 'red'"},
        {"unknown shape", "name=\"boardSpriteID\" type=\"int\" value=\"0\"",
         "name=\"boardSpriteID\" type=\"int\" value=\"42\"",
         "group 'board 1' property 'boardSpriteID': expected a board shape of the item database, got '42'"},
    };
    for (const Case& c : cases) {
        const std::string map = Map(Shipped(1));
        // Edit cannot replace a whole file: an empty search text is found at position 0, so the
        // new text would only be put in front of the old map.
        if (c.from.empty()) {
            ASSERT_TRUE(FileSystem::WriteFileAtomic(map, c.to));
        } else {
            Edit(map, c.from, c.to);
        }
        const Run run = Import(map, Path("out.json"));
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_THAT(run.err, HasSubstr(c.message)) << c.name;
        EXPECT_FALSE(fs::exists(Path("out.json"))) << c.name;
    }
}

TEST_F(TiledLevelTest, ANewMapHasTheShapesCellsAndImportsOnceGoalsArePainted) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(TiledLevelExport::RunNew(3, Path("new.tmx"), "", out, err), 0) << err.str();
    // A new map has no goals yet, so it must be refused before the goals are filled in below.
    const Run empty = Import(Path("new.tmx"), Path("new.json"));
    EXPECT_EQ(empty.code, 1);
    EXPECT_THAT(empty.err, HasSubstr("map property 'goalIds': expected at least one goal"));
    // Both lists get one entry, since ids and counts of different lengths would stop the import as
    // well.
    Edit(Path("new.tmx"), "name=\"goalCounts\" value=\"\"", "name=\"goalCounts\" value=\"30\"");
    Edit(Path("new.tmx"), "name=\"goalIds\" value=\"\"", "name=\"goalIds\" value=\"0\"");
    const Run painted = Import(Path("new.tmx"), Path("new.json"));
    ASSERT_EQ(painted.code, 0) << painted.err;
    const LevelLoadResult written = LevelFiles::LoadFile(Path("new.json"), Database());
    ASSERT_TRUE(written.ok()) << ::testing::PrintToString(written.problems);
    // The shape number given to RunNew has to survive the map and the import.
    EXPECT_EQ(written.level->Boards[0].BoardSpriteID, 3);
}

}  // namespace
}  // namespace gf::test
