// SPDX-License-Identifier: MIT
#include "game/level/LevelValidator.h"

#include "engine/json/JsonError.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/board/ItemKindRegistry.h"
#include "game/data/BoardSpriteSaveData.h"
#include "game/data/LevelData.h"
#include "game/level/LevelFiles.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <utility>

namespace gf {
namespace {

// A line of three must fit.
constexpr int kMinPlainSide = 3;

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The layer of a cell an item's kind is made for: the board keeps each layer's items in its own pool,
// so an item in another layer puts the pool out of step.
enum class Layer { Item, Cover, Ground };

// The layer is read from the words in the item's kind, ignoring case. A kind with neither word,
// even an empty one, counts as an ordinary item, and "overlay" wins if both occur.
Layer LayerOf(const ItemData& item) {
    std::string kind = item.kind;
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
    if (kind.find("overlay") != std::string::npos) return Layer::Cover;
    if (kind.find("underlay") != std::string::npos) return Layer::Ground;
    return Layer::Item;
}

// "a cover belongs in OverlayItemIds" and the like.
std::string WhereItBelongs(Layer layer) {
    switch (layer) {
        case Layer::Cover:
            return "a cover belongs in OverlayItemIds";
        case Layer::Ground:
            return "a ground belongs in UnderlayItemIds";
        case Layer::Item:
            break;
    }
    return "an item belongs in NormalItemIds";
}

// The keys in the map's own order, as "1, 2, 5", for messages that tell the reader which ids would
// have been accepted.
template <class Map>
std::string KeyList(const Map& map) {
    std::string keys;
    for (const auto& entry : map) keys += (keys.empty() ? "" : ", ") + std::to_string(entry.first);
    return keys;
}

// Collects the problems of one level so that a check can report and carry on. It keeps a reference
// to the database, which must outlive it, but its own copy of the file name.
class Problems {
public:
    Problems(const ItemDatabaseSO& database, std::string_view fileName) : _db(database), _file(fileName) {}

    void Add(const std::string& field, const std::string& problem) {
        // JsonError is used here only for its message format and is not thrown, so these lines
        // read like the ones from parsing.
        _list.push_back(JsonError(_file, field, problem).what());
    }

    // Boards are built from the normal items only, and only from those whose action the game has: a hit
    // on any other would never leave its cell. Returns the item when it is one of the database's.
    const ItemData* CheckItemId(const std::string& field, int id, std::string_view what) {
        if (const auto found = _db.NormalItems.find(id); found != _db.NormalItems.end()) {
            const std::string& action = found->second.ItemAction;
            // An item without an action passes. One whose action is unknown is reported but still
            // returned below, so the caller can go on to check its layer or colour.
            if (!action.empty() && !ItemKindRegistry::Instance().HasActionKind(action)) {
                Add(field, "expected " + std::string(what) + " that can be played, got " +
                               std::to_string(id) + " (" + found->second.name + ": its action '" + action +
                               "' is not built into this game)");
            }
            return &found->second;
        }
        std::string reason = "no such item";
        // The id is refused either way; this only picks the more helpful reason.
        if (_db.Boosters.contains(id) || ItemIds::IsBooster(id)) {
            reason = "a booster or power-up; boosters cannot stand in a level file";
        }
        Add(field, "expected " + std::string(what) + " of the item database's normal items, got " +
                       std::to_string(id) + " (" + reason + ")");
        // Null tells callers to skip the checks that need the item, so an unknown id gives one
        // message and not a string of them.
        return nullptr;
    }

    // Adds the layer rule to CheckItemId. An item can fail both, for instance with an unknown
    // action and in the wrong layer, and then gives two problems.
    void CheckItemInLayer(const std::string& field, int id, Layer layer, std::string_view what) {
        const ItemData* item = CheckItemId(field, id, what);
        if (item && LayerOf(*item) != layer) {
            Add(field, "expected " + std::string(what) + " of this layer, got " + std::to_string(id) + " (" +
                           item->name + ": " + WhereItBelongs(LayerOf(*item)) + ")");
        }
    }

    // A template so that both layer maps can share it; it needs entries that pair a cell having x
    // and y with an item id.
    template <class Map>
    void CheckLayer(const Map& layer, Layer kind, const std::string& field, int width, int height) {
        for (const auto& [cell, id] : layer) {
            const std::string entry = field + "[" + Cell(cell.x, cell.y) + "]";
            // Cells count from 0, so on a board 9 wide x = 8 is the last valid one. A cell outside
            // is reported and its id is still checked below.
            if (cell.x < 0 || cell.y < 0 || cell.x >= width || cell.y >= height) {
                Add(entry, "expected a cell inside the " + std::to_string(width) + " x " +
                               std::to_string(height) + " board, got " + Cell(cell.x, cell.y));
            }
            CheckItemInLayer(entry, id, kind, "an item id");
        }
    }

    // A spawner fills its cell whenever it is empty, also while an item from above is falling into it,
    // and the two then share the cell. So only blanks and shifters (which pass items on) may stand
    // above a spawner, up to the first blank, which stops the fall.
    void CheckSpawnersTopTheirColumns(const std::string& field, int shapeId,
                                      const BoardSpriteSaveData& shape) {
        for (int x = 0; x < shape.Width; ++x) {
            for (int y = 0; y < shape.Height; ++y) {
                if (shape.TypeAt(x, y) != CellType::SPAWNER) continue;
                // Rows count upwards, so y + 1 is the cell above.
                int above = y + 1;
                while (above < shape.Height && shape.TypeAt(x, above) == CellType::SHIFTER) ++above;
                // Reaching the top or a blank clears the spawner. With a height of 5, a spawner at
                // y = 2 and a shifter at 3, a blank at 4 passes, while any other cell at 4 is
                // reported. A second spawner higher up counts as such a cell too.
                if (above == shape.Height || shape.TypeAt(x, above) == CellType::BLANK) continue;
                Add(field,
                    "expected a board shape with only blanks and shifters above a spawner, got shape " +
                        std::to_string(shapeId) + ": the spawner at " + Cell(x, y) + " is under the cell " +
                        Cell(x, above) + ", whose items fall into it");
            }
        }
    }

    // Moves the list out, so this has to be the last call on the object.
    std::vector<std::string> Take() { return std::move(_list); }

private:
    const ItemDatabaseSO& _db;
    std::string _file;
    std::vector<std::string> _list;
};

}  // namespace

// Goes through the whole record without stopping at the first fault, so that an author sees all
// problems in one run. An empty result means the level may be used, and LevelFiles::Load depends
// on that.
std::vector<std::string> LevelValidator::Validate(const LevelData& level, const ItemDatabaseSO& database,
                                                  std::string_view fileName) {
    Problems problems(database, fileName);

    if (level.Boards.empty()) problems.Add("Boards", "expected at least one board, got none");
    if (level.Boards.size() > 1) {
        problems.Add("Boards", "expected one board (the game plays only the first), got " +
                                   std::to_string(level.Boards.size()));
    }
    // Boards after the first were refused above, but their contents are checked as well.
    for (size_t b = 0; b < level.Boards.size(); ++b) {
        const BoardData& board = level.Boards[b];
        const std::string path = "Boards[" + std::to_string(b) + "]";
        // Empty when the database has no shape for the board; the code below has to test it before
        // each use.
        const std::optional<BoardSpriteSaveData> shape = database.BoardShapeOf(board);
        const Grid2D<int>& ids = board.NormalItemIds;
        if (!shape) {
            problems.Add(path + ".BoardSpriteID",
                         "expected a board shape of the item database (" + KeyList(database.Boards) +
                             "), got " + std::to_string(board.BoardSpriteID) + "; " +
                             std::to_string(BoardData::kPlainShape) + " makes a plain board");
        } else if (board.BoardSpriteID == BoardData::kPlainShape) {
            // The smaller side is held to the minimum and the larger to the maximum, so 2 x 9
            // fails on the 2 even though 9 is long enough for a line.
            if (std::min(ids.width(), ids.height()) < kMinPlainSide ||
                std::max(ids.width(), ids.height()) > LevelFiles::kMaxBoardSide) {
                problems.Add(path + ".NormalItemIds",
                             "expected a plain board of " + std::to_string(kMinPlainSide) + " to " +
                                 std::to_string(LevelFiles::kMaxBoardSide) + " cells a side, got " +
                                 std::to_string(ids.width()) + " x " + std::to_string(ids.height()));
            }
        } else {
            problems.CheckSpawnersTopTheirColumns(path + ".BoardSpriteID", board.BoardSpriteID, *shape);
        }
        // Without a shape the layers are still checked against the record's own size.
        const int width = shape ? shape->Width : ids.width();
        // The overlay and underlay cells are later measured against this size, so a known shape
        // takes precedence over the size of the stored grid.
        const int height = shape ? shape->Height : ids.height();
        if (shape && (ids.width() != width || ids.height() != height)) {
            problems.Add(path + ".NormalItemIds",
                         "expected " + std::to_string(width) + " x " + std::to_string(height) +
                             " values (board shape " + std::to_string(board.BoardSpriteID) + "), got " +
                             std::to_string(ids.width()) + " x " + std::to_string(ids.height()));
        }
        // Loops over the grid's own size, not the shape's, so a mismatch reported above cannot
        // lead to reading outside the grid.
        for (int y = 0; y < ids.height(); ++y) {
            for (int x = 0; x < ids.width(); ++x) {
                const int id = ids.At(x, y);
                // An empty cell is allowed and has no item to look up.
                if (id == ItemIds::kNone) continue;
                problems.CheckItemInLayer(
                    path + ".NormalItemIds[" + std::to_string(x) + ", " + std::to_string(y) + "]", id,
                    Layer::Item, "-1 or an item id");
            }
        }
        // The Layer value must match the map: underlays are grounds and overlays are covers.
        // Swapped, every correctly placed item would be refused.
        problems.CheckLayer(board.UnderlayItemIds, Layer::Ground, path + ".UnderlayItemIds", width, height);
        problems.CheckLayer(board.OverlayItemIds, Layer::Cover, path + ".OverlayItemIds", width, height);
    }

    if (level.SpawnAbleFillerItemIds.empty()) {
        problems.Add("SpawnAbleFillerItemIds", "expected at least one filler item id, got none");
    }
    // A filler must match with its neighbours: anything else leaves the cells it falls into stuck, and
    // one colour alone matches at once, for ever.
    std::set<int> colours;
    for (size_t i = 0; i < level.SpawnAbleFillerItemIds.size(); ++i) {
        const std::string field = "SpawnAbleFillerItemIds[" + std::to_string(i) + "]";
        const int id = level.SpawnAbleFillerItemIds[i];
        const ItemData* item = problems.CheckItemId(field, id, "an item id");
        // Being a normal item is not enough for a filler. An id unknown to the database was
        // already reported by CheckItemId and is skipped here.
        if (item && !ItemIds::IsColour(id)) {
            problems.Add(field, "expected a colour item id (" + std::to_string(ItemIds::kFirstColour) +
                                    " to " + std::to_string(ItemIds::kLastColour) + "), got " +
                                    std::to_string(id) + " (" + item->name + ")");
        }
        // Only valid colours are collected, and the set drops repeats: a list that names one
        // colour three times still counts as one.
        if (item && ItemIds::IsColour(id)) colours.insert(id);
    }
    // Tests for exactly one. With none, the list was empty or its entries were refused one by one,
    // so a further message would add nothing.
    if (colours.size() == 1) {
        problems.Add("SpawnAbleFillerItemIds",
                     "expected at least two distinct colours, got only " + std::to_string(*colours.begin()));
    }

    const GoalSaveData& goals = level.GoalSaveData;
    if (goals.GoalIDs.empty()) problems.Add("GoalSaveData.GoalIDs", "expected at least one goal, got none");
    // The two lists pair up by index. They are still walked separately below, each by its own
    // length, so unequal lists are not read past their end.
    if (goals.GoalAmounts.size() != goals.GoalIDs.size()) {
        problems.Add("GoalSaveData.GoalAmounts", "expected as many amounts as GoalIDs (" +
                                                     std::to_string(goals.GoalIDs.size()) + "), got " +
                                                     std::to_string(goals.GoalAmounts.size()));
    }
    std::set<int> seen;
    for (size_t i = 0; i < goals.GoalIDs.size(); ++i) {
        const std::string field = "GoalSaveData.GoalIDs[" + std::to_string(i) + "]";
        // No layer is asked for, because a goal may be an item or a ground; the check below
        // excludes covers only.
        problems.CheckItemId(field, goals.GoalIDs[i], "a goal id");
        // Goals count items and ground layers; nothing reports a broken cover as collected.
        if (const auto found = database.NormalItems.find(goals.GoalIDs[i]);
            found != database.NormalItems.end() && LayerOf(found->second) == Layer::Cover) {
            problems.Add(field, "expected a goal that can be collected, got the cover " +
                                    std::to_string(goals.GoalIDs[i]) + " (covers are broken, not collected)");
        }
        // insert reports false for an id already in the set, so for the goals 5, 7, 5 only the
        // entry at index 2 is reported.
        if (!seen.insert(goals.GoalIDs[i]).second) {
            problems.Add(field,
                         "expected each goal id once, got " + std::to_string(goals.GoalIDs[i]) + " again");
        }
    }
    for (size_t i = 0; i < goals.GoalAmounts.size(); ++i) {
        // Zero is refused along with negative amounts, since such a goal would ask for nothing.
        if (goals.GoalAmounts[i] <= 0) {
            problems.Add("GoalSaveData.GoalAmounts[" + std::to_string(i) + "]",
                         "expected an amount of at least 1, got " + std::to_string(goals.GoalAmounts[i]));
        }
    }

    // The message lists the ids the database does have, so the author can pick one of them.
    if (!database.Backgrounds.contains(level.backgroundID)) {
        problems.Add("backgroundID", "expected a background of the item database (" +
                                         KeyList(database.Backgrounds) + "), got " +
                                         std::to_string(level.backgroundID));
    }
    if (level.MoveCount <= 0) {
        problems.Add("MoveCount", "expected at least 1 move, got " + std::to_string(level.MoveCount));
    }
    return problems.Take();
}

}  // namespace gf
