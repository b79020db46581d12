// SPDX-License-Identifier: MIT
#include "game/level/TiledMapReader.h"

#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/level/LevelFiles.h"
#include "game/level/TiledLayerData.h"
#include "game/level/TiledLayout.h"
#include "game/level/TiledXml.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <pugixml.hpp>

namespace gf {
namespace {

namespace fs = std::filesystem;

// What the reader knows of one tile number. At least one of the two is set for each entry stored
// in `_tiles`; `ReadItems` relies on that when it names a tile that has no item id.
struct TileInfo {
    std::optional<int> itemId;
    std::optional<CellType> cellType;
};

std::string Lower(std::string text) {
    // The cast matters because `tolower` is undefined for negative values, which a plain `char`
    // can hold for bytes outside ASCII.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns a view into the caller's text, so that text must outlive the result.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trimmed(text);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to fill the trimmed text: " 12 " gives 12, while "12x", "1 2", "+5", an empty
    // text and a value too large for `int` give nothing.
    if (ec != std::errc{} || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Comma-separated entries; an empty text is an empty list.
std::vector<std::string_view> Entries(std::string_view text) {
    // The entries are views into `text` and are valid only as long as it is.
    std::vector<std::string_view> entries;
    // Without this test a blank text would come out as one empty entry, which the callers would
    // report as a bad number.
    if (Trimmed(text).empty()) return entries;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Empty entries are kept: "1,,3" gives "1", "" and "3", and a trailing comma adds an empty
        // last entry. The callers then reject them instead of silently shifting the list.
        entries.push_back(
            Trimmed(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return entries;
}

// Reads one map into the caller's `Result`. A fault in the map element itself ends the reading,
// while faults in tilesets, properties and boards are collected and reading goes on, so one run
// can show many of them. It holds references only, so path, database and result must outlive it.
class MapReader {
public:
    MapReader(const std::string& path, const ItemDatabaseSO& database, TiledMapReader::Result& result)
        : _path(path), _db(database), _result(result) {}

    void Read() {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_file(_path.c_str());
        if (!parsed) {
            Problem("(map)", std::string("not an XML file: ") + parsed.description() + " at byte " +
                                 std::to_string(parsed.offset));
            return;
        }
        const pugi::xml_node map = document.child("map");
        if (!map) return Problem("(map)", "expected a Tiled map (a <map> element), got none");
        // A missing attribute reads as 0 and passes as a finite map. The orientation below is
        // stricter: when missing it is an empty text and is refused.
        if (map.attribute("infinite").as_int() != 0) {
            return Problem("(map)", "the map is infinite; turn off Infinite in the map properties");
        }
        if (std::string orientation = map.attribute("orientation").value(); orientation != "orthogonal") {
            return Problem("(map)", "expected an orthogonal map, got '" + orientation + "'");
        }
        _width = map.attribute("width").as_int();
        _height = map.attribute("height").as_int();
        // Kept in the result because `TiledMapReader::Where` needs the height to turn board rows
        // into map rows, also after this reader is gone.
        _result.mapHeight = _height;
        // A missing or unreadable size reads as 0 and is refused here. The later loops and the
        // tile count rely on both sides being positive and bounded. The 64 in the message is plain
        // text, so it has to be changed along with `kMaxBoardSide`.
        if (_width <= 0 || _height <= 0 || _width > LevelFiles::kMaxBoardSide ||
            _height > LevelFiles::kMaxBoardSide) {
            return Problem("(map)", "expected a map of 1 x 1 to 64 x 64 tiles, got " +
                                        std::to_string(_width) + " x " + std::to_string(_height));
        }
        // Tilesets come before boards because each painted cell is looked up in `_tiles`, which
        // this loop fills.
        for (pugi::xml_node tileset : map.children("tileset")) ReadTileset(tileset);
        ReadProperties(TiledXml::Properties(map));
        ReadBoards(map);
    }

private:
    // Only records the problem. Each caller decides whether to return, skip the item or go on.
    void Problem(const std::string& where, const std::string& what) {
        _result.problems.push_back(_path + ": " + where + ": " + what);
    }

    void ReadTileset(pugi::xml_node tileset) {
        // Taken before `tileset` is redirected to an external file: the first tile number belongs
        // to the map's reference, not to the tileset file.
        const uint32_t firstGid = tileset.attribute("firstgid").as_uint();
        // Owns the nodes of an external tileset, so it must live until the loop over the tiles is
        // done.
        pugi::xml_document external;
        if (const std::string source = tileset.attribute("source").value(); !source.empty()) {
            // The source is relative to the map's folder, not to the folder the tool runs in.
            const fs::path file = fs::path(_path).parent_path() / source;
            const pugi::xml_parse_result parsed = external.load_file(file.c_str());
            if (!parsed) {
                return Problem("tileset '" + source + "'",
                               std::string("cannot be read: ") + parsed.description());
            }
            // From here on an external tileset is handled just like one embedded in the map.
            tileset = external.child("tileset");
        }
        for (pugi::xml_node tile : tileset.children("tile")) {
            const std::map<std::string, std::string> properties = TiledXml::Properties(tile);
            TileInfo info;
            if (const auto id = properties.find(std::string(TiledLayout::kItemIdProperty));
                id != properties.end())
                info.itemId = ParseInt(id->second);
            if (const auto type = properties.find(std::string(TiledLayout::kCellTypeProperty));
                type != properties.end())
                info.cellType = TiledLayout::ParseCellType(Trimmed(type->second));
            // The map stores the tileset's first number plus the tile's own id: first number 101
            // and id 4 give 105. Tiles with neither property are left out, so painting with them
            // is later reported as an unknown tile.
            if (info.itemId || info.cellType) _tiles[firstGid + tile.attribute("id").as_uint()] = info;
        }
    }

    // A property that is present but empty is returned as an empty text; only a missing one gives
    // nothing, with a problem if it is required.
    std::optional<std::string> Property(const std::map<std::string, std::string>& properties,
                                        std::string_view name, bool required) {
        const auto found = properties.find(std::string(name));
        if (found != properties.end()) return found->second;
        if (required) Problem("map property '" + std::string(name) + "'", "expected it, got none");
        return std::nullopt;
    }

    // No value means missing or malformed. A malformed one is a problem even when the property is
    // optional.
    std::optional<int> IntProperty(const std::map<std::string, std::string>& properties,
                                   std::string_view name, bool required) {
        const std::optional<std::string> text = Property(properties, name, required);
        if (!text) return std::nullopt;
        const std::optional<int> value = ParseInt(*text);
        if (!value)
            Problem("map property '" + std::string(name) + "'",
                    "expected a whole number, got '" + *text + "'");
        return value;
    }

    // An empty property is a valid empty list, while a missing one is a problem.
    std::vector<int> IntList(const std::map<std::string, std::string>& properties, std::string_view name) {
        std::vector<int> list;
        const std::optional<std::string> text = Property(properties, name, true);
        if (!text) return list;
        for (std::string_view entry : Entries(*text)) {
            if (const std::optional<int> value = ParseInt(entry)) {
                list.push_back(*value);
            } else {
                Problem("map property '" + std::string(name) + "'",
                        "expected numbers separated by commas, got '" + *text + "'");
                // Drops the numbers read so far, so that one bad entry gives one problem for the
                // list and no half-filled list.
                return {};
            }
        }
        return list;
    }

    void ReadProperties(const std::map<std::string, std::string>& properties) {
        AuthoredLevel& level = _result.level;
        // The 0 after a failed read is only a filler: a problem has been recorded, and the
        // importer goes no further once there is one.
        level.moveCount = IntProperty(properties, TiledLayout::kMoveCount, true).value_or(0);
        level.backgroundID = IntProperty(properties, TiledLayout::kBackground, false).value_or(0);
        // Without the property, `level.difficulty` keeps the value `AuthoredLevel` gave it.
        if (const std::optional<std::string> difficulty =
                Property(properties, TiledLayout::kDifficulty, false)) {
            char* end = nullptr;
            level.difficulty = std::strtof(difficulty->c_str(), &end);
            // `strtof` leaves `end` at the start when it finds no number there, which tells a real
            // 0 from unreadable text.
            if (end == difficulty->c_str())
                Problem("map property 'difficulty'", "expected a number, got '" + *difficulty + "'");
        }
        level.goalIds = IntList(properties, TiledLayout::kGoalIds);
        level.fillerIds = IntList(properties, TiledLayout::kFillerIds);
        level.fillerCounts = IntList(properties, TiledLayout::kFillerCounts);
        if (const std::optional<std::string> counts = Property(properties, TiledLayout::kGoalCounts, true)) {
            for (std::string_view entry : Entries(*counts)) {
                // Compared before the number is tried, and with exact case. The entry added has no
                // number but keeps its place, so in "12, auto, 5" the 5 stays third.
                if (entry == TiledLayout::kCountOnBoards) {
                    level.goalCounts.emplace_back();
                } else if (const std::optional<int> value = ParseInt(entry)) {
                    level.goalCounts.emplace_back(*value);
                } else {
                    Problem("map property 'goalCounts'",
                            "expected numbers or 'auto' separated by commas, got '" + *counts + "'");
                    // As with the other lists, a bad entry empties the whole list and is reported
                    // once.
                    level.goalCounts.clear();
                    break;
                }
            }
        }
    }

    // Accepts two layouts: one group per board, or a single board whose layers lie directly in the
    // map. Mixing them is a problem, since a loose layer would belong to no board.
    void ReadBoards(pugi::xml_node map) {
        bool anyGroup = false;
        for (pugi::xml_node child : map.children()) {
            const std::string kind = child.name();
            if (kind == "group") {
                anyGroup = true;
                ReadBoard(child, child.attribute("name").value());
            } else if (kind == "layer" && map.child("group")) {
                // The test above asks the map itself for a group and not `anyGroup`, so a loose
                // layer is also caught when it comes before the first group.
                Problem("layer '" + std::string(child.attribute("name").value()) + "'",
                        "expected every tile layer inside a board's group, got one at the map's top");
            }
        }
        // The map element serves as the board's container, so the board's properties are those of
        // the map. The empty name keeps a group prefix out of the messages.
        if (!anyGroup && map.child("layer")) ReadBoard(map, "");
        // Stays silent when something else was already reported, because that may be why there are
        // no boards.
        if (_result.level.boards.empty() && _result.problems.empty())
            Problem("(map)", "expected a group layer per board (or the layers of one board), got none");
    }

    // Tile numbers row by row from the map's top row, `_width` to a row, with 0 for an empty cell.
    struct Layer {
        std::vector<uint32_t> gids;
    };

    // The layer's tile at board cell (x, y), which lies on the map's bottom rows.
    uint32_t GidAt(const Layer& layer, int x, int y) const {
        // In a map 9 tiles wide, x 4 on map row 2 is entry 2 * 9 + 4 = 22. Nothing is checked
        // here, so callers must keep x and y within the map's size.
        return layer.gids[static_cast<size_t>(TiledLayout::RowOf(y, _height)) * static_cast<size_t>(_width) +
                          static_cast<size_t>(x)];
    }

    // Works in two passes: first it decodes the layers, then it settles the shape and copies the
    // items. The shape may have to be found from the cells layer, which can stand anywhere among
    // the others.
    void ReadBoard(pugi::xml_node container, const std::string& name) {
        const size_t board = _result.level.boards.size();
        // Name and board are added together and before anything can fail, so one index fits both
        // lists and each message can name its board.
        _result.boardNames.push_back(name);
        _result.level.boards.emplace_back();
        std::map<std::string, Layer> layers;
        for (pugi::xml_node layer : container.children()) {
            const std::string kind = layer.name();
            const std::string layerName = layer.attribute("name").value();
            if (kind == "group") {
                Problem("group '" + layerName + "'",
                        "expected the tile layers of one board, got a group inside " +
                            (name.empty() ? "the map" : "'" + name + "'"));
                continue;
            }
            if (kind != "layer") continue;  // object and image layers are the designer's notes
            // Layer names are matched without regard to case, while messages keep the designer's
            // spelling. The `TiledLayout` names compared here therefore have to be lower case.
            const std::string key = Lower(layerName);
            const std::string where = LayerName(board, layerName);
            if (key != TiledLayout::kCellsLayer && key != TiledLayout::kItemsLayer &&
                key != TiledLayout::kUnderlaysLayer && key != TiledLayout::kOverlaysLayer) {
                Problem(where, "expected a layer named cells, underlays, items or overlays");
                continue;
            }
            // Only decoded layers are in `layers`, so a second layer is not called a duplicate
            // when the first one of that name failed.
            if (layers.contains(key)) {
                Problem(where, "expected one layer of that name per board, got another");
                continue;
            }
            std::string error;
            const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
            // The map's own size is the fallback, so a layer without these attributes counts as
            // fitting. `GidAt` uses the map's width for each layer, so another size would read the
            // wrong cells.
            if (layer.attribute("width").as_int(_width) != _width ||
                layer.attribute("height").as_int(_height) != _height) {
                Problem(where, "expected the map's size " + std::to_string(_width) + " x " +
                                   std::to_string(_height));
                continue;
            }
            if (auto gids = TiledLayerData::Decode(layer.child("data"), count, error)) {
                layers[key] = Layer{std::move(*gids)};
            } else {
                // The layer is left out and the rest of the board is still read, so its other
                // faults show up in the same run.
                Problem(where, error);
            }
        }
        const std::map<std::string, std::string> properties = TiledXml::Properties(container);
        const BoardSpriteSaveData* shape = ShapeOf(board, properties, layers);
        // Without a shape there are no bounds to check items against. `ShapeOf` has already
        // reported why.
        if (!shape) return;
        BoardData& record = _result.level.boards.back();
        // Sized by the shape, not by the map, which may be larger. `ReadItems` has to check the
        // bounds before it writes into this grid.
        record.NormalItemIds = Grid2D<int>(shape->Width, shape->Height, ItemIds::kNone);
        if (const auto cells = layers.find(std::string(TiledLayout::kCellsLayer)); cells != layers.end())
            CheckCells(board, cells->second, *shape);
        for (const auto& [key, layer] : layers) {
            if (key != TiledLayout::kCellsLayer) ReadItems(board, key, layer, *shape, record);
        }
    }

    // Gives "layer 'Left/Items'" for a board in a group called Left and "layer 'Items'" for a
    // board without a group.
    std::string LayerName(size_t board, const std::string& layer) const {
        const std::string& group = _result.boardNames[board];
        return "layer '" + (group.empty() ? layer : group + "/" + layer) + "'";
    }

    // The board's shape: its boardSpriteID, else the shape whose cells the cells layer shows.
    const BoardSpriteSaveData* ShapeOf(size_t board, const std::map<std::string, std::string>& properties,
                                       const std::map<std::string, Layer>& layers) {
        const std::string where =
            _result.boardNames[board].empty()
                ? std::string("map property '") + std::string(TiledLayout::kBoardShape) + "'"
                : "group '" + _result.boardNames[board] + "' property '" +
                      std::string(TiledLayout::kBoardShape) + "'";
        BoardData& record = _result.level.boards.back();
        const auto found = properties.find(std::string(TiledLayout::kBoardShape));
        if (found != properties.end()) {
            const std::optional<int> id = ParseInt(found->second);
            // An id that could not be parsed is an empty optional and equals no number, so it
            // falls through to the problem below.
            if (id == BoardData::kPlainShape) {
                record.BoardSpriteID = BoardData::kPlainShape;
                _plainShape = ItemDatabaseSO::PlainShape(_width, _height);
                // The pointer leads into `_plainShape`, which the next plain board overwrites, so
                // it may be used only while this board is being read.
                return &*_plainShape;
            }
            // An unreadable id and an unknown one both end up at `end()` and share one message.
            const auto shape = id ? _db.Boards.find(*id) : _db.Boards.end();
            if (shape == _db.Boards.end()) {
                Problem(where, "expected a board shape of the item database, got '" + found->second + "'");
                return nullptr;
            }
            record.BoardSpriteID = shape->first;
            return &shape->second;
        }
        const auto cells = layers.find(std::string(TiledLayout::kCellsLayer));
        if (cells == layers.end()) {
            Problem(where, "expected a board shape id, or a cells layer that shows the shape, got neither");
            return nullptr;
        }
        // The first shape that fits wins. Only database shapes are tried, so a plain board has to
        // state its id.
        for (const auto& [id, shape] : _db.Boards) {
            if (SameCells(cells->second, shape)) {
                record.BoardSpriteID = id;
                return &shape;
            }
        }
        Problem(
            LayerName(board, std::string(TiledLayout::kCellsLayer)),
            "expected the cells of a board shape of assets/data/items.json (add the shape there, or set " +
                std::string(TiledLayout::kBoardShape) + "), got cells no shape has");
        return nullptr;
    }

    // Gives no value for a tile number that is not in `_tiles` and also for a tile that has only
    // an item id.
    std::optional<CellType> CellTypeAt(const Layer& layer, int x, int y) const {
        const auto tile = _tiles.find(GidAt(layer, x, y));
        return tile == _tiles.end() ? std::nullopt : tile->second.cellType;
    }

    bool SameCells(const Layer& cells, const BoardSpriteSaveData& shape) const {
        // A shape larger than the map cannot have been painted in full. A smaller one can still
        // match, as long as the rest of the map is empty.
        if (shape.Width > _width || shape.Height > _height) return false;
        for (int x = 0; x < _width; ++x) {
            for (int y = 0; y < _height; ++y) {
                const std::optional<CellType> painted = CellTypeAt(cells, x, y);
                const bool inside = x < shape.Width && y < shape.Height;
                // Inside the shape the painted type must be equal, and an unpainted cell equals no
                // type. Outside it there must be no tile at all. For a 7 x 8 shape on a 9 x 10
                // map, cell (6, 7) is compared by type while (7, 7) and (6, 8) must be empty.
                if (inside ? painted != shape.TypeAt(x, y) : GidAt(cells, x, y) != 0) return false;
            }
        }
        return true;
    }

    // Unlike `SameCells` it reports each differing cell instead of stopping at the first. It
    // matters when the board names its shape by id, because the painted cells may then disagree
    // with it.
    void CheckCells(size_t board, const Layer& cells, const BoardSpriteSaveData& shape) {
        const std::string layer(TiledLayout::kCellsLayer);
        // Board rows count upwards from the map's bottom, so going down through y lists the
        // problems from the top of the map, as the designer sees it.
        for (int y = _height - 1; y >= 0; --y) {
            for (int x = 0; x < _width; ++x) {
                const uint32_t gid = GidAt(cells, x, y);
                const bool inside = x < shape.Width && y < shape.Height;
                if (!inside) {
                    if (gid != 0)
                        Problem(Where(board, layer, x, y), "expected no tile outside the board, got one");
                    continue;
                }
                const std::optional<CellType> painted = CellTypeAt(cells, x, y);
                const CellType wanted = shape.TypeAt(x, y);
                if (painted != wanted) {
                    // The last part tells three cases apart: a different cell type, an empty cell,
                    // and a tile without a cell type, which is shown by its number.
                    Problem(Where(board, layer, x, y),
                            "expected " + std::string(TiledLayout::CellTypeName(wanted)) +
                                " as in board shape " +
                                std::to_string(_result.level.boards[board].BoardSpriteID) + ", got " +
                                (painted    ? std::string(TiledLayout::CellTypeName(*painted))
                                 : gid == 0 ? std::string("no tile")
                                            : "tile " + std::to_string(gid)) +
                                " (board shapes are edited in assets/data/items.json)");
                }
            }
        }
    }

    // The layer's item kinds: ground items go under, covers over, everything else in the items layer.
    static std::string_view LayerOfKind(const std::string& kind) {
        // Searches for the word anywhere in the kind and ignores case, so "StoneOverlay" belongs
        // on the overlays layer. Kinds with neither word go to the items layer.
        const std::string lower = Lower(kind);
        if (lower.find("underlay") != std::string::npos) return TiledLayout::kUnderlaysLayer;
        if (lower.find("overlay") != std::string::npos) return TiledLayout::kOverlaysLayer;
        return TiledLayout::kItemsLayer;
    }

    // Copies one layer into the board record. A cell with a problem is reported and skipped, and
    // the next cell is still read.
    void ReadItems(size_t board, const std::string& key, const Layer& layer, const BoardSpriteSaveData& shape,
                   BoardData& record) {
        for (int y = _height - 1; y >= 0; --y) {
            for (int x = 0; x < _width; ++x) {
                const uint32_t gid = GidAt(layer, x, y);
                // An empty cell needs no work: the grid already holds `kNone`, and underlays and
                // overlays have entries only for painted cells.
                if (gid == 0) continue;
                const std::string where = Where(board, key, x, y);
                // Must come before the write below, because the grid is only as large as the
                // shape.
                if (x >= shape.Width || y >= shape.Height) {
                    Problem(where, "expected no tile outside the " + std::to_string(shape.Width) + " x " +
                                       std::to_string(shape.Height) + " board, got one");
                    continue;
                }
                const auto tile = _tiles.find(gid);
                if (tile == _tiles.end()) {
                    Problem(where, "expected a tile with an itemId property, got tile " +
                                       std::to_string(gid) + " of no known tileset");
                    continue;
                }
                if (!tile->second.itemId) {
                    // `cellType` can be dereferenced without a test: `ReadTileset` stores no tile
                    // that lacks both properties, and this one has no item id.
                    Problem(where, "expected an item tile, got the cell type tile " +
                                       std::string(TiledLayout::CellTypeName(*tile->second.cellType)) +
                                       " (it belongs on the cells layer)");
                    continue;
                }
                const int id = *tile->second.itemId;
                // The layer can be checked only for items found in `NormalItems`. Other ids are
                // stored as they are.
                if (const auto item = _db.NormalItems.find(id); item != _db.NormalItems.end()) {
                    const std::string_view belongs = LayerOfKind(item->second.kind);
                    if (belongs != key) {
                        Problem(where, "expected an item of the " + key + " layer, got " + item->second.name +
                                           " (" + std::to_string(id) + "), which belongs on the " +
                                           std::string(belongs) + " layer");
                        continue;
                    }
                }
                if (key == TiledLayout::kItemsLayer) {
                    // Ground and cover items are kept by coordinate, while the items layer fills a
                    // cell of the full grid.
                    record.NormalItemIds.At(x, y) = id;
                } else {
                    (key == TiledLayout::kUnderlaysLayer ? record.UnderlayItemIds
                                                         : record.OverlayItemIds)[{x, y}] = id;
                }
            }
        }
    }

    std::string Where(size_t board, std::string_view layer, int x, int y) const {
        return TiledMapReader::Where(_result, board, layer, x, y);
    }

    const std::string& _path;
    const ItemDatabaseSO& _db;
    TiledMapReader::Result& _result;
    // Tiles of all tilesets by their number in the map, filled by `ReadTileset` before the first
    // board is read.
    std::map<uint32_t, TileInfo> _tiles;
    // The map's size in tiles, shared by its layers. A board's shape may be smaller.
    int _width = 0;
    int _height = 0;
    // A plain board's shape: the map's size, not a shape of the database.
    std::optional<BoardSpriteSaveData> _plainShape;
};

}  // namespace

// The result comes back even when there are problems, with whatever was read, so callers have to
// look at `problems` before using `level`.
TiledMapReader::Result TiledMapReader::Read(const std::string& mapPath, const ItemDatabaseSO& database) {
    Result result;
    MapReader(mapPath, database, result).Read();
    return result;
}

// Needs only the result, so the importer can place the validator's problems in the same words
// after the reader is gone. It gives both positions: the tile with its row in the map, and the
// cell with its row on the board.
std::string TiledMapReader::Where(const Result& map, size_t board, std::string_view layer, int x, int y) {
    // An index beyond the boards that were read gets the default board name instead of reading
    // past the list.
    const std::string group =
        board < map.boardNames.size() ? map.boardNames[board] : TiledLayout::BoardName(board);
    const std::string name = group.empty() ? std::string(layer) : group + "/" + std::string(layer);
    return "layer '" + name + "', tile (" + std::to_string(x) + ", " +
           std::to_string(TiledLayout::RowOf(y, map.mapHeight)) + "), cell (" + std::to_string(x) + ", " +
           std::to_string(y) + ")";
}

}  // namespace gf
