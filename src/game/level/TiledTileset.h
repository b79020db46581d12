// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace gf {

class ItemDatabaseSO;

// The Tiled tileset a designer paints levels with: an image collection of the game's own SVG art, one
// tile per normal item (property itemId) and one per cell type (property cellType).
class TiledTileset {
public:
    static constexpr const char* kName = "gleamfall";

    // The .tsx document for a tileset file at `tilesetPath`; images are referred to relative to it.
    static std::string Write(const ItemDatabaseSO& database, const std::string& tilesetPath);
};

}  // namespace gf
