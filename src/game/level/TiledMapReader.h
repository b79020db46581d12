// SPDX-License-Identifier: MIT
#pragma once

#include "game/level/AuthoredLevel.h"

#include <string>
#include <vector>

namespace gf {

class ItemDatabaseSO;

// Reads a Tiled map (TMX) laid out as TiledLayout says into an authored level. Tiles are known by their
// itemId or cellType property, so any tileset with those properties works.
class TiledMapReader {
public:
    struct Result {
        AuthoredLevel level;
        // Each "<map>: <where>: <what>", naming the layer, the tile (Tiled's column and row) and the cell.
        std::vector<std::string> problems;
        // The map's rows, to turn a board cell into Tiled's tile position.
        int mapHeight = 0;
        // Per board, in order: its group's name ("board 1"), or empty for layers at the map's top.
        std::vector<std::string> boardNames;
    };

    static Result Read(const std::string& mapPath, const ItemDatabaseSO& database);

    // "layer 'board 1/items', tile (3, 4), cell (3, 5)"
    static std::string Where(const Result& map, size_t board, std::string_view layer, int x, int y);
};

}  // namespace gf
