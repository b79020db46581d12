// SPDX-License-Identifier: MIT
#include "ContentTestSupport.h"
#include "engine/json/Json.h"
#include "engine/json/ObjectSerializer.h"
#include "engine/resources/Resources.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/level/LevelFiles.h"
#include "game/level/LevelValidator.h"
#include "game/meta/GameData.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gf::test {
namespace {

using ::testing::HasSubstr;

// Checks the sixty shipped levels, then the loading and validating code that accepts or refuses a
// level. The level tests fetch each file through ShippedLevel and examine its boards; ColourAt is
// the bounds-checked read on which HasInitialMatch builds, and HasMatchingSwap tries swaps with
// the help of both. The loader tests use broken fixture files, levels altered in memory and
// redrawn board shapes, and compare the reported problems. Refusals arrive as a list of messages
// in LevelLoadResult or from LevelValidator::Validate, not as exceptions, and a file that does not
// exist is marked as missing.
constexpr int kShippedLevels = 60;

// Loads a built-in level for tests that want its content. A level that fails to load is reported
// here and replaced by a default LevelData. The check is an EXPECT because a fatal assertion
// cannot be used in a function that returns a value.
LevelData ShippedLevel(int number) {
    const LevelLoadResult result = LevelFiles::LoadBuiltIn(number, Database());
    EXPECT_TRUE(result.ok()) << ::testing::PrintToString(result.problems);
    return result.ok() ? *result.level : LevelData{};
}

TEST(ShippedLevels, EveryLevelLoadsAndValidates) {
    for (int n = 1; n <= kShippedLevels; ++n) {
        const LevelLoadResult result = LevelFiles::LoadBuiltIn(n, Database());
        EXPECT_TRUE(result.ok()) << "level " << n << ": " << ::testing::PrintToString(result.problems);
        // The result must carry the path under the resource root with its extension, although the
        // caller passes just the number.
        EXPECT_EQ(result.file, "levels/" + std::to_string(n) + ".json");
    }
}

// The colour id at (x, y), or -1 when the cell holds no colour item.
int ColourAt(const BoardData& board, int x, int y) {
    // Cells outside the grid count as cells without a colour, so callers may look past the right
    // and upper edge without a check of their own.
    if (!board.NormalItemIds.Contains(x, y)) return -1;
    const int id = board.NormalItemIds.At(x, y);
    // Empty cells and obstacles also become -1. Two obstacles of the same id are thus never taken
    // for a pair of equal colours.
    return ItemIds::IsColour(id) ? id : -1;
}

// A line of three or a 2 x 2 square of one colour.
bool HasInitialMatch(const BoardData& board) {
    for (int y = 0; y < board.NormalItemIds.height(); ++y) {
        for (int x = 0; x < board.NormalItemIds.width(); ++x) {
            // Each cell is tried as the leftmost cell of a row, the lowest cell of a column and
            // the lower left cell of a square, so looking right and up finds them all. Covers are
            // ignored: a colour under a cover counts like a free one.
            const int c = ColourAt(board, x, y);
            // Without this skip, three neighbouring cells without a colour would all read -1 and
            // pass as a line.
            if (c < 0) continue;
            if (ColourAt(board, x + 1, y) == c && ColourAt(board, x + 2, y) == c) return true;
            if (ColourAt(board, x, y + 1) == c && ColourAt(board, x, y + 2) == c) return true;
            if (ColourAt(board, x + 1, y) == c && ColourAt(board, x, y + 1) == c &&
                ColourAt(board, x + 1, y + 1) == c) {
                return true;
            }
        }
    }
    return false;
}

// Tries each swap of two neighbouring cells and looks for a match afterwards. The board must have
// no match to begin with, because HasInitialMatch searches the whole board and would also find an
// old one. The board is taken by value, so the trial swaps stay inside this function.
bool HasMatchingSwap(BoardData board) {
    // Refers into the local copy, so the swaps made through ids are seen by ColourAt and
    // HasInitialMatch, which read the board.
    Grid2D<int>& ids = board.NormalItemIds;
    // A cell can take part in a swap if it holds a colour and has no cover on it.
    const auto free = [&](int x, int y) {
        return ColourAt(board, x, y) >= 0 && !board.OverlayItemIds.contains({x, y});
    };
    for (int y = 0; y < ids.height(); ++y) {
        for (int x = 0; x < ids.width(); ++x) {
            // Right and up are enough: the swap to the left or down is the same pair seen from the
            // other cell.
            for (const Vector2Int d : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
                // Also rejects a neighbour outside the grid, for which ColourAt gives -1, before
                // At is called with its position.
                if (!free(x, y) || !free(x + d.x, y + d.y)) continue;
                std::swap(ids.At(x, y), ids.At(x + d.x, y + d.y));
                const bool match = HasInitialMatch(board);
                // Swaps back before the result is used, so the next trial starts from the original
                // layout.
                std::swap(ids.At(x, y), ids.At(x + d.x, y + d.y));
                if (match) return true;
            }
        }
    }
    return false;
}

TEST(ShippedLevels, StartWithoutALineButWithAMatchingSwap) {
    for (int n = 1; n <= kShippedLevels; ++n) {
        const LevelData level = ShippedLevel(n);
        for (const BoardData& board : level.Boards) {
            EXPECT_FALSE(HasInitialMatch(board)) << "level " << n;
            // Says something just together with the line above: on a board that already had a
            // match, nearly any swap would seem to work.
            EXPECT_TRUE(HasMatchingSwap(board)) << "level " << n;
        }
        EXPECT_GE(level.MoveCount, 15) << "level " << n;
        EXPECT_LE(level.MoveCount, 30) << "level " << n;
    }
}

// Counts what stands on the boards of a level, in all three layers, and compares the count with
// the goals. The inner loops also check that no item stands in a cell that cannot hold one, and
// that fixed items do not cut off the cells below them.
TEST(ShippedLevels, GoalsCanBeReached) {
    const ItemDatabaseSO& db = Database();
    for (int n = 1; n <= kShippedLevels; ++n) {
        const LevelData level = ShippedLevel(n);
        std::map<int, int> onBoard;
        // A goal among the fillers keeps coming from the spawners during play, so the number on
        // the starting board does not limit it.
        const std::set<int> fillers(level.SpawnAbleFillerItemIds.begin(), level.SpawnAbleFillerItemIds.end());
        for (const BoardData& board : level.Boards) {
            const BoardSpriteSaveData& shape = db.GetBoardSpriteData(board.BoardSpriteID);
            for (int x = 0; x < shape.Width; ++x) {
                for (int y = 0; y < shape.Height; ++y) {
                    const CellType type = shape.TypeAt(x, y);
                    const bool holds = type == CellType::NORMAL || type == CellType::SPAWNER;
                    const int id = board.NormalItemIds.At(x, y);
                    // Blanks and shifters hold no items, so the level file has to give -1 for
                    // them, and they are left out of the count.
                    if (!holds) {
                        EXPECT_EQ(id, ItemIds::kNone) << "level " << n << " (" << x << ", " << y << ")";
                        continue;
                    }
                    if (id != ItemIds::kNone) ++onBoard[id];
                    // Items that never fall must stand where nothing below them needs refilling.
                    if (id != ItemIds::kNone && !ItemIds::IsColour(id) && y > 0) {
                        const CellType below = shape.TypeAt(x, y - 1);
                        // Passes if the cell below is a blank or holds no colour. A stack of
                        // obstacles is therefore accepted piece by piece, while a crate right
                        // above a colour item fails. The bottom row has nothing below it and is
                        // skipped by y > 0.
                        EXPECT_TRUE(below == CellType::BLANK ||
                                    !ItemIds::IsColour(board.NormalItemIds.At(x, y - 1)))
                            << "level " << n << ": item " << id << " at (" << x << ", " << y
                            << ") blocks the cell below";
                    }
                }
            }
            // Grounds and covers are counted beside the items, since one cell can hold one of each
            // and a goal may ask for a ground.
            for (const auto& [cell, id] : board.UnderlayItemIds) ++onBoard[id];
            for (const auto& [cell, id] : board.OverlayItemIds) ++onBoard[id];
        }
        // GoalIDs and GoalAmounts run in parallel; the validator refuses a level in which their
        // lengths differ.
        for (size_t i = 0; i < level.GoalSaveData.GoalIDs.size(); ++i) {
            const int id = level.GoalSaveData.GoalIDs[i];
            const int amount = level.GoalSaveData.GoalAmounts[i];
            if (fillers.contains(id)) continue;
            if (db.GetNormalItem(id).kind == "MailBoxItem") {
                // Every hit of a mail box makes one more letter.
                EXPECT_GE(onBoard[id], 1) << "level " << n;
            } else {
                // The amount must equal the count exactly, neither more nor less. For a goal that
                // is nowhere on the board, operator[] creates a count of 0 and the comparison
                // fails.
                EXPECT_EQ(onBoard[id], amount) << "level " << n << ": goal " << id;
            }
        }
    }
}

// The item kind (or cell type) each level is the first to use.
const std::map<int, std::string> kIntroduces = {
    {3, "LightGrassUnderLayBoardItem"},
    {4, "DarkGrassUnderlayBoardItem"},
    {5, "StoneOverlayBoardItem"},
    {6, "StoneObstacleBoardItem"},
    {7, "EggObstacleBoardItem"},
    {8, "GoldbirdObstacleBoardItem"},
    {9, "MailBoxItem"},
    {10, "BLANK"},
    {11, "SHIFTER"},
    {13, "ObstacleBoardItem"},
    {22, "DownWardItem"},
};

// Walks the levels in order and compares the kinds used by each one with those seen before it.
// Blank and shifter cells count as kinds too, under the names that kIntroduces gives them.
TEST(ShippedLevels, IntroduceTheKindsOneByOne) {
    const ItemDatabaseSO& db = Database();
    std::set<std::string> seen;
    size_t lastLevelKinds = 0;
    for (int n = 1; n <= kShippedLevels; ++n) {
        const LevelData level = ShippedLevel(n);
        std::set<std::string> uses;
        for (const BoardData& board : level.Boards) {
            for (int id : board.NormalItemIds.values()) {
                // Colours and empty cells are left out; they are not among the kinds that
                // kIntroduces tracks.
                if (id != ItemIds::kNone && !ItemIds::IsColour(id)) uses.insert(db.GetNormalItem(id).kind);
            }
            for (const auto& [cell, id] : board.UnderlayItemIds) uses.insert(db.GetNormalItem(id).kind);
            for (const auto& [cell, id] : board.OverlayItemIds) uses.insert(db.GetNormalItem(id).kind);
            for (CellType type : db.GetBoardSpriteData(board.BoardSpriteID).CellTypeMatrix.values()) {
                if (type == CellType::BLANK) uses.insert("BLANK");
                if (type == CellType::SHIFTER) uses.insert("SHIFTER");
            }
        }
        std::set<std::string> fresh;
        for (const std::string& kind : uses) {
            // What remains is new in this level. Level 5, for example, must leave just the stone
            // overlay, even if it also uses the grass of levels 3 and 4.
            if (!seen.contains(kind)) fresh.insert(kind);
        }
        if (const auto it = kIntroduces.find(n); it != kIntroduces.end()) {
            // Compares whole sets, so a second new kind in the same level fails as well as a
            // missing one.
            EXPECT_EQ(fresh, std::set<std::string>{it->second}) << "level " << n;
        } else if (n < kShippedLevels) {
            // A level outside the table, such as 12, may not bring in anything new. The last level
            // is exempt from this check.
            EXPECT_TRUE(fresh.empty()) << "level " << n;
        }
        // Must come after the comparison; merged earlier, the kinds of this level would already
        // count as seen and fresh would stay empty.
        seen.insert(uses.begin(), uses.end());
        // Overwritten in each round, so after the loop it holds the number for the last level.
        lastLevelKinds = uses.size();
    }
    // The last level mixes what came before.
    EXPECT_GE(lastLevelKinds, 3u);
}

// The first level of each new kind opens with a guide that frames cells of the board and shows a swap
// that makes a match there.
TEST(ShippedLevels, EveryLevelThatBringsInAKindIsGuidedThroughAMatchingSwap) {
    const GameData gameData = ParseJson<GameData>(*Resources::LoadText("GameData"), "GameData");
    // Ties the level count in the game data to the constant that the loops of these tests run to.
    EXPECT_EQ(gameData.NumberOfLevels, kShippedLevels);
    for (const auto& [n, kind] : kIntroduces) {
        const auto found = gameData.guideSettings.find(n);
        // Fatal, because the iterator is dereferenced on the next line.
        ASSERT_NE(found, gameData.guideSettings.end()) << "level " << n << " (" << kind << ")";
        const GuideSetting& guide = found->second;
        // A copy of the first board, since the guided swap is carried out on it below.
        BoardData board = ShippedLevel(n).Boards[0];
        EXPECT_TRUE(board.NormalItemIds.Contains(guide.xLB, guide.yLB) &&
                    board.NormalItemIds.Contains(guide.xRT, guide.yRT))
            << "level " << n;
        EXPECT_FALSE(guide.hint.getString().empty()) << "level " << n;
        const Vector2Int from{guide.xDragStart, guide.yDragStart};
        // Anything other than "Right" is treated as up here; the assertion that follows stops the
        // test if the text is neither of the two directions, before the swap is made.
        const Vector2Int to = from + (guide.Direction == "Right" ? Vector2Int{1, 0} : Vector2Int{0, 1});
        ASSERT_TRUE(guide.Direction == "Right" || guide.Direction == "Up") << "level " << n;
        // Both ends of the drag need a colour item; a position outside the board also gives -1 and
        // fails.
        EXPECT_GE(ColourAt(board, from.x, from.y), 0) << "level " << n;
        EXPECT_GE(ColourAt(board, to.x, to.y), 0) << "level " << n;
        std::swap(board.NormalItemIds.At(from.x, from.y), board.NormalItemIds.At(to.x, to.y));
        // The search covers the whole board, but shipped boards are checked elsewhere to start
        // without a match, so one found here comes from the swap.
        EXPECT_TRUE(HasInitialMatch(board)) << "level " << n << ": the guided swap makes no match";
    }
}

// Each fixture has to be refused with a message that names the field, the expectation and the
// value found. Faults of the JSON text, of types and of game rules all arrive through the same
// list of problems.
TEST(LevelFiles, BrokenFilesAreRefusedWithAMessageNamingTheFault) {
    struct Case {
        const char* file;
        const char* fragment;
    };
    // The messages write a grid cell as [2, 3] and a cell of the ground or cover layer, which is
    // stored by position, as [(1, 1)].
    const Case cases[] = {
        {"wrong_dimensions.json",
         "Boards[0].NormalItemIds: expected 8 x 10 values (board shape 0), got 8 x 9"},
        {"key_outside_board.json",
         "Boards[0].UnderlayItemIds[(9, 2)]: expected a cell inside the 8 x 10 board, got (9, 2)"},
        {"unknown_item_id.json",
         "Boards[0].NormalItemIds[2, 3]: expected -1 or an item id of the item database's normal items, got "
         "77 (no such item)"},
        {"booster_item_id.json",
         "Boards[0].NormalItemIds[2, 3]: expected -1 or an item id of the item database's "
         "normal items, got 101 (a booster or power-up; boosters cannot stand in a level file)"},
        {"coin_item_id.json",
         "Boards[0].NormalItemIds[2, 3]: expected -1 or an item id that can be played, got 8 (coin: its "
         "action 'ExplodeAction' is not built into this game)"},
        {"booster_goal.json",
         "GoalSaveData.GoalIDs[0]: expected a goal id of the item database's normal items, got 100"},
        {"booster_overlay.json",
         "Boards[0].OverlayItemIds[(1, 1)]: expected an item id of the item database's normal "
         "items, got 104 (a booster or power-up; boosters cannot stand in a level file)"},
        {"truncated.json", ": invalid JSON: "},
        {"empty.json", ": invalid JSON: "},
        {"not_an_object.json", "(root): expected an object, got an array"},
        {"wrong_type.json", "MoveCount: expected an integer, got a string"},
        {"wrong_type_grid.json", "Boards[0].NormalItemIds: expected a rank-2 array"},
        {"wrong_type_tag.json", "$type: expected the type tag \"LevelData\", got \"UserData\""},
        {"huge_dimensions.json",
         "Boards[0].NormalItemIds.dims: expected at most 64 x 64 cells, got [100000,100000]"},
        {"missing_member.json", "GoalSaveData: expected an object, got nothing (required field missing)"},
        {"goal_lengths.json", "GoalSaveData.GoalAmounts: expected as many amounts as GoalIDs (2), got 1"},
        {"zero_goal_amount.json", "GoalSaveData.GoalAmounts[0]: expected an amount of at least 1, got 0"},
        {"zero_moves.json", "MoveCount: expected at least 1 move, got 0"},
        {"cover_goal.json",
         "GoalSaveData.GoalIDs[0]: expected a goal that can be collected, got the cover 20"},
        {"unknown_board_shape.json",
         "Boards[0].BoardSpriteID: expected a board shape of the item database (0, 1, 2, 3, 4, 5), got 42"},
        {"unknown_background.json",
         "backgroundID: expected a background of the item database (0, 1, 2), got 9"},
        {"no_boards.json", "Boards: expected at least one board, got none"},
        {"empty_fillers.json", "SpawnAbleFillerItemIds: expected at least one filler item id, got none"},
        {"ground_in_item_layer.json",
         "Boards[0].NormalItemIds[2, 3]: expected -1 or an item id of this layer, got 30 (light grass: a ground "
         "belongs in UnderlayItemIds)"},
        {"cover_in_item_layer.json",
         "Boards[0].NormalItemIds[2, 3]: expected -1 or an item id of this layer, got 20 (stone cover: a cover "
         "belongs in OverlayItemIds)"},
        {"ground_in_cover_layer.json",
         "Boards[0].OverlayItemIds[(1, 1)]: expected an item id of this layer, got 30 (light grass: a ground "
         "belongs in UnderlayItemIds)"},
        {"item_in_cover_layer.json",
         "Boards[0].OverlayItemIds[(1, 1)]: expected an item id of this layer, got 0 (red: an item belongs in "
         "NormalItemIds)"},
        {"cover_in_ground_layer.json",
         "Boards[0].UnderlayItemIds[(1, 1)]: expected an item id of this layer, got 20 (stone cover: a cover "
         "belongs in OverlayItemIds)"},
        {"one_filler_colour.json", "SpawnAbleFillerItemIds: expected at least two distinct colours, got only 2"},
        {"obstacle_filler.json", "SpawnAbleFillerItemIds[2]: expected a colour item id (0 to 4), got 10 (crate)"},
        {"two_boards.json", "Boards: expected one board (the game plays only the first), got 2"},
    };
    for (const Case& c : cases) {
        const std::string path = FixturePath(c.file);
        const LevelLoadResult result = LevelFiles::LoadFile(path, Database());
        EXPECT_FALSE(result.ok()) << c.file;
        // The file exists, so a refusal must not be mistaken for a missing file.
        EXPECT_FALSE(result.missing) << c.file;
        ASSERT_FALSE(result.problems.empty()) << c.file;
        // Contains lets further problems stand beside the named one, as a single fault can break
        // more than one rule.
        EXPECT_THAT(result.problems, ::testing::Contains(HasSubstr(c.fragment))) << c.file;
        // The path comes first in each message, so a log line can be traced to its file without
        // other context.
        for (const std::string& problem : result.problems)
            EXPECT_THAT(problem, ::testing::StartsWith(path + ": "));
    }
}

TEST(LevelFiles, PlainBoardsOfThreeToSixtyFourCellsASideAreAccepted) {
    // Goes through the file loader once; the sizes below are built in memory and given straight to
    // the validator.
    ASSERT_TRUE(LevelFiles::LoadFile(FixturePath("plain_40x40.json"), Database()).ok());
    struct Case {
        int width, height;
        bool accepted;
    };
    // 3 and 64 are the limits and both are accepted. 64 x 2 fails because of its short side, 65 x
    // 20 because of its long one.
    for (const Case c : {Case{40, 40, true}, Case{64, 64, true}, Case{3, 3, true}, Case{64, 2, false},
                         Case{65, 20, false}}) {
        // Starts from a valid level so that the size is what the refused cases are reported for.
        // The plain shape replaces the drawn one, whose own dimensions the grid would have to
        // match.
        LevelData level = ShippedLevel(1);
        BoardData& board = level.Boards[0];
        board.BoardSpriteID = BoardData::kPlainShape;
        board.NormalItemIds = Grid2D<int>(c.width, c.height);
        for (int x = 0; x < c.width; ++x) {
            // Fills the grid with four colours and no match. Row 0 reads 0, 1, 2, 3 and repeats,
            // column 0 reads 0, 2, 0, 2, and the lowest left square holds 0, 1, 2, 3.
            for (int y = 0; y < c.height; ++y) board.NormalItemIds.At(x, y) = (x + 2 * y) % 4;
        }
        const std::vector<std::string> problems = LevelValidator::Validate(level, Database(), "plain.json");
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        if (c.accepted) {
            EXPECT_TRUE(problems.empty()) << size << ": " << ::testing::PrintToString(problems);
        } else {
            // ElementsAre demands exactly one problem, so a bad size must not set off further
            // messages.
            EXPECT_THAT(problems,
                        ::testing::ElementsAre(HasSubstr(
                            "NormalItemIds: expected a plain board of 3 to 64 cells a side, got " + size)));
        }
    }
}

// Plants four independent faults in a valid level. The validator has to go on after the first one,
// so that a level can be repaired in one pass.
TEST(LevelFiles, ReportsEveryProblemOfALevelAtOnce) {
    LevelData level = ShippedLevel(1);
    level.MoveCount = 0;
    level.backgroundID = 7;
    // 102 is a booster, which may not stand in a level file.
    level.Boards[0].NormalItemIds.At(0, 0) = 102;
    // Id 30 is a proper ground, so just the position with x = -1 is wrong.
    level.Boards[0].UnderlayItemIds[{-1, 4}] = 30;
    const std::vector<std::string> problems = LevelValidator::Validate(level, Database(), "levels/1.json");
    // Exactly four: none of the faults may be lost or reported twice.
    EXPECT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems, ::testing::Contains(HasSubstr("levels/1.json: MoveCount")));
    EXPECT_THAT(problems, ::testing::Contains(HasSubstr("levels/1.json: backgroundID")));
    EXPECT_THAT(problems, ::testing::Contains(HasSubstr("levels/1.json: Boards[0].NormalItemIds[0, 0]")));
    EXPECT_THAT(problems,
                ::testing::Contains(HasSubstr("levels/1.json: Boards[0].UnderlayItemIds[(-1, 4)]")));
}

// A spawner fills its cell while an item from above is still falling into it; the board then holds
// two items in one cell. Level 1 (board shape 0) is checked against shape 0 drawn anew, top row first.
TEST(LevelFiles, ABoardShapeWithACellThatFeedsASpawnerIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> topRows;  // the rest of the 8 x 10 shape is normal cells
        const char* problem;               // empty: the level is accepted
    };
    // The first string is y 9. In the fourth case the 'S' in the second string is therefore at (3,
    // 8), below the normal cell (3, 9). In the last case the shifter at (0, 8) lets items through,
    // so the spawner at (0, 9) feeds the one at (0, 7). The row of blanks in the third case stops
    // the fall and makes the lower spawners legal.
    const Case cases[] = {
        {"spawners on top", {"SSSSSSSS"}, ""},
        {"spawners over shifters", {"SSSSSSSS", "|..||..|"}, ""},
        {"a blank between", {"SSSSSSSS", "........", "########", "SSSSSSSS"}, ""},
        {"a normal cell over a spawner",
         {"SSS.SSSS", "...S...."},
         "levels/1.json: Boards[0].BoardSpriteID: expected a board shape with only blanks and shifters above "
         "a spawner, got shape 0: the spawner at (3, 8) is under the cell (3, 9), whose items fall into it"},
        {"a spawner over shifters over a spawner",
         {"S.......", "|.......", "S......."},
         "levels/1.json: Boards[0].BoardSpriteID: expected a board shape with only blanks and shifters above "
         "a spawner, got shape 0: the spawner at (0, 7) is under the cell (0, 9), whose items fall into it"},
    };
    const LevelData level = ShippedLevel(1);
    for (const Case& c : cases) {
        nlohmann::json items = ShippedItemsJson();
        std::vector<std::string> rows = c.topRows;
        // Pads the drawing with normal rows up to 10, so the shape keeps the 8 x 10 size that the
        // grid of level 1 needs.
        rows.resize(10, "........");
        items["boards"]["0"]["rows"] = rows;
        // Parsing has to succeed for all of these shapes. The rule belongs to LevelValidator and
        // shows up when a level uses the shape.
        const ItemDatabaseSO database = ItemDatabaseSO::Parse(items.dump(), "data/items.json");
        const std::vector<std::string> problems = LevelValidator::Validate(level, database, "levels/1.json");
        if (*c.problem) {
            // Compares the full text and allows no other problem beside it.
            EXPECT_THAT(problems, ::testing::ElementsAre(c.problem)) << c.name;
        } else {
            EXPECT_THAT(problems, ::testing::IsEmpty()) << c.name;
        }
    }
}

// Writes a level, reads it back and compares the two, then compares the written form with the
// shipped file.
TEST(LevelFiles, ALevelSurvivesTheSerializerUnchanged) {
    for (int n : {1, 9, 12}) {
        const LevelData level = ShippedLevel(n);
        const std::string text = ObjectSerializer::Serialize(level, 2);
        const LevelLoadResult again = LevelFiles::Load(std::string_view(text), "again.json", Database());
        // Fatal, because again.level is dereferenced from here on.
        ASSERT_TRUE(again.ok()) << ::testing::PrintToString(again.problems);
        // Covers all that the serializer writes. A member it left out would be missing from both
        // texts and go unnoticed, so the next lines compare some members directly.
        EXPECT_EQ(ObjectSerializer::Serialize(*again.level), ObjectSerializer::Serialize(level));
        EXPECT_EQ(again.level->Boards[0].NormalItemIds, level.Boards[0].NormalItemIds);
        EXPECT_EQ(again.level->Boards[0].UnderlayItemIds, level.Boards[0].UnderlayItemIds);
        EXPECT_EQ(again.level->GoalSaveData.GoalIDs, level.GoalSaveData.GoalIDs);
        // Allows for the small rounding error that a float can pick up on its way through decimal
        // text.
        EXPECT_FLOAT_EQ(again.level->Difficulty, level.Difficulty);

        // The shipped file says the same as what the serializer writes (floats aside).
        nlohmann::json shipped = nlohmann::json::parse(*Resources::LoadText("levels/" + std::to_string(n)));
        nlohmann::json written = ObjectSerializer::ToJson(level);
        // Removed from both sides, since the decimal text in the file and the stored float need
        // not give the same JSON number. The comparison of the rest does not depend on the order
        // of the members.
        shipped.erase("Difficulty");
        written.erase("Difficulty");
        EXPECT_EQ(written, shipped) << "level " << n;
    }
}

// A missing level is not ok either, so callers have to look at the missing flag to tell it from a
// broken one. 999 lies beyond the shipped levels.
TEST(LevelFiles, MissingFilesAreMissingNotBroken) {
    const LevelLoadResult builtIn = LevelFiles::LoadBuiltIn(999, Database());
    EXPECT_TRUE(builtIn.missing);
    EXPECT_FALSE(builtIn.ok());
    const LevelLoadResult file = LevelFiles::LoadFile(FixturePath("no_such_level.json"), Database());
    EXPECT_TRUE(file.missing);
    EXPECT_THAT(file.problems, ::testing::Contains(HasSubstr("no such file")));
}

TEST(LevelFiles, LogProblemsWritesEachReasonAsAnError) {
    const LevelLoadResult result = LevelFiles::LoadFile(FixturePath("zero_moves.json"), Database());
    // Created after the load and before LogProblems, so the count below concerns what LogProblems
    // writes.
    LogCapture log;
    LevelFiles::LogProblems(result);
    // One error entry for each problem, neither joined into a single entry nor repeated.
    EXPECT_EQ(log.Count(LogLevel::Error), result.problems.size());
    EXPECT_TRUE(log.Mentions("zero_moves.json: MoveCount: expected at least 1 move, got 0"));
}

}  // namespace
}  // namespace gf::test
