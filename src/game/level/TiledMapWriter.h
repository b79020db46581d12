// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace gf {

class ItemDatabaseSO;
struct LevelData;

// Writes a level as a Tiled map (TMX): one group per board, in order, with the tile layers cells,
// underlays, items and overlays; the level's fields as map properties.
class TiledMapWriter {
public:
    // `tilesetSource`: the tileset file as the map refers to it (relative to the map).
    static std::string Write(const LevelData& level, const ItemDatabaseSO& database,
                             const std::string& tilesetSource);
};

}  // namespace gf
