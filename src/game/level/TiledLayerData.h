// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace gf {

// Reads the tiles of a Tiled tile layer's <data>: CSV, uncompressed base64 or one <tile> per cell,
// the layer's rows from the top.
class TiledLayerData {
public:
    // The gids without Tiled's flip bits; null with `error` set when the data cannot be read or does not
    // hold exactly `count` tiles.
    static std::optional<std::vector<uint32_t>> Decode(pugi::xml_node data, size_t count, std::string& error);

    // Tiled keeps a tile's flips in the gid's top bits.
    static constexpr uint32_t kFlipBits = 0xF0000000u;
};

}  // namespace gf
