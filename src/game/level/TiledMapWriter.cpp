// SPDX-License-Identifier: MIT
#include "game/level/TiledMapWriter.h"

#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/data/LevelData.h"
#include "game/level/LevelAuthoring.h"
#include "game/level/TiledLayout.h"
#include "game/level/TiledXml.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

namespace gf {
namespace {

// Builds a level's whole map as an XML tree in memory and returns it as text, touching no file.
// The map takes the largest board size, then gets its attributes, its properties, a reference to
// the external tileset and one group per board. MapBuilder walks the cells of a layer and asks a
// callback for each gid, so one loop serves sparse maps, grids and board shapes alike. It also
// numbers groups and layers from one shared counter, which is why the map's next layer id can be
// filled in only after the last board.
template <class List, class Text>
std::string Joined(const List& list, Text text) {
    std::string joined;
    // An empty `joined` marks the first entry, which takes no comma: {3, 5} gives "3,5" and an
    // empty list gives "".
    for (const auto& entry : list) joined += (joined.empty() ? "" : ",") + text(entry);
    return joined;
}

// std::to_chars gives the shortest text that reads back as the same float, such as "0.1" for 0.1f,
// and ignores the locale, so the decimal sign is a point everywhere. It writes no terminator,
// hence the explicit end.
std::string FloatText(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

struct MapSize {
    int width = 0;
    int height = 0;
};

// The painted cells of one layer, (x, y) of the board -> gid; the rest stays empty.
using GidAt = std::function<int(int x, int y)>;

// Holds only a handle to the map node, so the document has to outlive the builder.
class MapBuilder {
public:
    MapBuilder(pugi::xml_node map, MapSize size) : _map(map), _size(size) {}

    // Rows are written in Tiled's order, while `gidAt` is asked in board coordinates; RowOf
    // converts between them using the map's height, not the board's own.
    void AddLayer(pugi::xml_node group, std::string_view name, const GidAt& gidAt) {
        pugi::xml_node layer = group.append_child("layer");
        layer.append_attribute("id") = _nextLayerId++;
        layer.append_attribute("name") = std::string(name).c_str();
        layer.append_attribute("width") = _size.width;
        layer.append_attribute("height") = _size.height;
        std::string csv = "\n";
        for (int row = 0; row < _size.height; ++row) {
            const int y = TiledLayout::RowOf(row, _size.height);
            for (int x = 0; x < _size.width; ++x) {
                csv += std::to_string(gidAt(x, y));
                // A comma follows each cell except the last of the whole layer, also at a row's
                // end: a 2x2 layer reads "1,2," and then "3,4".
                if (x + 1 < _size.width || row + 1 < _size.height) csv += ",";
            }
            csv += "\n";
        }
        pugi::xml_node data = layer.append_child("data");
        data.append_attribute("encoding") = "csv";
        data.text() = csv.c_str();
    }

    pugi::xml_node AddGroup(const std::string& name, bool visible) {
        pugi::xml_node group = _map.append_child("group");
        group.append_attribute("id") = _nextLayerId++;
        group.append_attribute("name") = name.c_str();
        // Tiled takes a missing attribute as visible, so only hidden groups carry one.
        if (!visible) group.append_attribute("visible") = 0;
        return group;
    }

    int nextLayerId() const { return _nextLayerId; }

private:
    pugi::xml_node _map;
    MapSize _size;
    int _nextLayerId = 1;
};

// Gid 0 is Tiled's empty cell. Other ids are shifted by the first gid, which works because the
// tileset uses the item id as the tile id.
int ItemGid(int id) { return id == ItemIds::kNone ? 0 : TiledLayout::kFirstGid + id; }

// The returned function refers to `layer` without copying it, so the map must live as long as the
// function is used. Cells absent from the map come out as 0.
GidAt MapLayer(const std::map<Vector2Int, int>& layer) {
    return [&layer](int x, int y) {
        const auto found = layer.find({x, y});
        return found == layer.end() ? 0 : ItemGid(found->second);
    };
}

}  // namespace

std::string TiledMapWriter::Write(const LevelData& level, const ItemDatabaseSO& database,
                                  const std::string& tilesetSource) {
    MapSize size;
    // Width and height are maximised separately: boards of 7x9 and 9x6 need a 9x9 map. Without
    // boards the map is 0x0.
    for (const BoardData& board : level.Boards) {
        size.width = std::max(size.width, board.NormalItemIds.width());
        size.height = std::max(size.height, board.NormalItemIds.height());
    }
    const AuthoredLevel authored = LevelAuthoring::FromLevelData(level);

    pugi::xml_document document;
    pugi::xml_node map = document.append_child("map");
    map.append_attribute("version") = TiledXml::kFormatVersion;
    map.append_attribute("tiledversion") = TiledXml::kTiledVersion;
    map.append_attribute("orientation") = "orthogonal";
    map.append_attribute("renderorder") = "right-down";
    map.append_attribute("width") = size.width;
    map.append_attribute("height") = size.height;
    map.append_attribute("tilewidth") = TiledLayout::kTileSize;
    map.append_attribute("tileheight") = TiledLayout::kTileSize;
    map.append_attribute("infinite") = 0;
    // The handle is kept so that the value can be set once the layers have been numbered.
    pugi::xml_attribute nextLayerId = map.append_attribute("nextlayerid");
    map.append_attribute("nextobjectid") = 1;

    pugi::xml_node properties = map.append_child("properties");
    const auto number = [](int value) { return std::to_string(value); };
    TiledXml::AddProperty(properties, TiledLayout::kBackground, "int", number(level.backgroundID));
    TiledXml::AddProperty(properties, TiledLayout::kDifficulty, "float", FloatText(level.Difficulty));
    TiledXml::AddProperty(properties, TiledLayout::kFillerCounts, nullptr,
                          Joined(authored.fillerCounts, number));
    TiledXml::AddProperty(properties, TiledLayout::kFillerIds, nullptr, Joined(authored.fillerIds, number));
    TiledXml::AddProperty(properties, TiledLayout::kGoalCounts, nullptr,
                          Joined(level.GoalSaveData.GoalAmounts, number));
    TiledXml::AddProperty(properties, TiledLayout::kGoalIds, nullptr,
                          Joined(level.GoalSaveData.GoalIDs, number));
    TiledXml::AddProperty(properties, TiledLayout::kMoveCount, "int", number(level.MoveCount));

    pugi::xml_node tileset = map.append_child("tileset");
    tileset.append_attribute("firstgid") = TiledLayout::kFirstGid;
    tileset.append_attribute("source") = tilesetSource.c_str();

    MapBuilder builder(map, size);
    for (size_t b = 0; b < level.Boards.size(); ++b) {
        const BoardData& board = level.Boards[b];
        // Boards lie on top of each other: only the first shows when the map opens.
        pugi::xml_node group = builder.AddGroup(TiledLayout::BoardName(b), b == 0);
        TiledXml::AddProperty(group.prepend_child("properties"), TiledLayout::kBoardShape, "int",
                              number(board.BoardSpriteID));
        const std::optional<BoardSpriteSaveData> shape = database.BoardShapeOf(board);
        builder.AddLayer(group, TiledLayout::kCellsLayer, [&](int x, int y) {
            // The map may be larger than this board's shape, so cells beyond it stay empty. A
            // board without a known shape gets a cells layer of zeros.
            if (!shape || x >= shape->Width || y >= shape->Height) return 0;
            return TiledLayout::kFirstGid + TiledLayout::kFirstCellTypeTile +
                   static_cast<int>(shape->TypeAt(x, y));
        });
        builder.AddLayer(group, TiledLayout::kUnderlaysLayer, MapLayer(board.UnderlayItemIds));
        builder.AddLayer(group, TiledLayout::kItemsLayer, [&](int x, int y) {
            // The bounds test comes first because a smaller board does not cover the whole map.
            return board.NormalItemIds.Contains(x, y) ? ItemGid(board.NormalItemIds.At(x, y)) : 0;
        });
        builder.AddLayer(group, TiledLayout::kOverlaysLayer, MapLayer(board.OverlayItemIds));
    }
    // Each board uses five ids, one for its group and four for its layers: two boards take 1 to
    // 10, leaving 11 here.
    nextLayerId = builder.nextLayerId();
    return TiledXml::ToText(document);
}

}  // namespace gf
