// SPDX-License-Identifier: MIT
#include "game/level/TiledLayerData.h"

#include <charconv>
#include <string_view>

namespace gf {
namespace {

// Turns the tile data of a map layer into a flat list of tile numbers. Decode first refuses
// compressed and chunked layers, then picks a reader by the encoding attribute. Each reader
// returns the raw numbers, or nothing with the error text filled in. Decode then checks the number
// of tiles and clears the flip bits, so both steps apply to all encodings alike.
std::optional<std::vector<uint32_t>> FromCsv(std::string_view text, std::string& error) {
    std::vector<uint32_t> gids;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view entry = text.substr(start, end - start);
        while (!entry.empty() && std::isspace(static_cast<unsigned char>(entry.front())))
            entry.remove_prefix(1);
        while (!entry.empty() && std::isspace(static_cast<unsigned char>(entry.back())))
            entry.remove_suffix(1);
        // Only the last entry may be empty, which allows a trailing comma: "1,2," gives two tiles,
        // while "1,,2" fails on the empty middle entry.
        if (!entry.empty() || end != text.size()) {
            uint32_t gid = 0;
            const auto [ptr, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), gid);
            // Comparing ptr with the end refuses trailing characters, as in "12x", which
            // from_chars would otherwise read as 12. A number too large for 32 bits sets ec.
            if (ec != std::errc{} || ptr != entry.data() + entry.size()) {
                error = "the CSV data holds '" + std::string(entry) + "', not a tile number";
                return std::nullopt;
            }
            gids.push_back(gid);
        }
        start = end + 1;
    }
    return gids;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::optional<std::vector<uint32_t>> FromBase64(std::string_view text, std::string& error) {
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '=') continue;
        const int value = Base64Value(c);
        if (value < 0) {
            error = "the base64 data holds the character '" + std::string(1, c) + "'";
            return std::nullopt;
        }
        // Bits shifted out at the top belong to bytes already stored. For "AQAAAA==" the first two
        // characters give 0 and 16, making 12 bits; shifting right by 4 yields byte 1, and the 4
        // bits left over wait for the next character.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> bitCount));
        }
    }
    // Also keeps the i + 3 access below within the vector.
    if (bytes.size() % 4 != 0) {
        error = "the base64 data is not a whole number of tiles";
        return std::nullopt;
    }
    std::vector<uint32_t> gids;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        // Four bytes form one number, lowest byte first: 1, 2, 0, 0 gives 1 + 2 * 256 = 513. The
        // top byte is cast before the shift because it could otherwise reach the sign bit of an
        // int.
        gids.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                       static_cast<uint32_t>(bytes[i + 3]) << 24);
    }
    return gids;
}

}  // namespace

std::optional<std::vector<uint32_t>> TiledLayerData::Decode(pugi::xml_node data, size_t count,
                                                            std::string& error) {
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    std::optional<std::vector<uint32_t>> gids;
    if (!compression.empty()) {
        error = "the tiles are compressed (" + compression +
                "); save the map with the tile layer format CSV or Base64 (uncompressed)";
        return std::nullopt;
    }
    if (data.child("chunk")) {
        error = "the layer is stored in chunks (an infinite map); turn off Infinite in the map properties";
        return std::nullopt;
    }
    if (encoding == "csv") {
        gids = FromCsv(data.text().get(), error);
    } else if (encoding == "base64") {
        gids = FromBase64(data.text().get(), error);
    } else if (encoding.empty()) {
        // The optional must hold a list even when there are no tile elements, or the check below
        // would take it for a failed read. A tile without a gid attribute reads as 0.
        gids.emplace();
        for (pugi::xml_node tile : data.children("tile")) gids->push_back(tile.attribute("gid").as_uint());
    } else {
        error = "unknown tile encoding '" + encoding + "'";
    }
    if (!gids) return std::nullopt;
    if (gids->size() != count) {
        error = "expected " + std::to_string(count) + " tiles, got " + std::to_string(gids->size());
        return std::nullopt;
    }
    // Clears the top four bits, so 0x80000005 becomes 5.
    for (uint32_t& gid : *gids) gid &= ~kFlipBits;
    return gids;
}

}  // namespace gf
