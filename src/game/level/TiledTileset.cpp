// SPDX-License-Identifier: MIT
#include "game/level/TiledTileset.h"

#include "engine/resources/Resources.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/TiledLayout.h"
#include "game/level/TiledXml.h"

#include <filesystem>
#include <pugixml.hpp>

namespace gf {
namespace {

namespace fs = std::filesystem;

// Tiled keeps paths relative to the tileset, so the tileset works from any checkout.
std::string ImageSource(const std::string& sprite, const fs::path& tilesetDir) {
    const std::string resource = "sprites/" + sprite + ".svg";
    const std::optional<std::string> found = Resources::Find(resource);
    // A sprite that is not found still gets the path it would have under the assets root.
    // weakly_canonical accepts a path whose last parts do not exist, so a missing image does not
    // stop the export.
    const fs::path image =
        fs::weakly_canonical(found ? fs::path(*found) : fs::path(Resources::AssetsRoot()) / resource);
    // Compares the two paths as text only, so both must be canonical already. An image in
    // /a/assets seen from /a/maps starts with "../assets", with forward slashes on Windows too.
    return image.lexically_relative(tilesetDir).generic_string();
}

// `id` is local to the tileset; a map adds its first gid to it.
void AddTile(pugi::xml_node tileset, int id, std::string_view property, const char* type,
             const std::string& value, const std::string& source) {
    pugi::xml_node tile = tileset.append_child("tile");
    tile.append_attribute("id") = id;
    pugi::xml_node properties = tile.append_child("properties");
    TiledXml::AddProperty(properties, property, type, value);
    pugi::xml_node image = tile.append_child("image");
    image.append_attribute("width") = TiledLayout::kTileSize;
    image.append_attribute("height") = TiledLayout::kTileSize;
    image.append_attribute("source") = source.c_str();
}

}  // namespace

std::string TiledTileset::Write(const ItemDatabaseSO& database, const std::string& tilesetPath) {
    // Made absolute first, since a bare file name has an empty parent path.
    const fs::path dir = fs::weakly_canonical(fs::absolute(fs::path(tilesetPath)).parent_path());
    pugi::xml_document document;
    pugi::xml_node tileset = document.append_child("tileset");
    tileset.append_attribute("version") = TiledXml::kFormatVersion;
    tileset.append_attribute("tiledversion") = TiledXml::kTiledVersion;
    tileset.append_attribute("name") = kName;
    tileset.append_attribute("tilewidth") = TiledLayout::kTileSize;
    tileset.append_attribute("tileheight") = TiledLayout::kTileSize;
    // The 4 stands for the cell types listed in the second loop below and has to change with that
    // list.
    tileset.append_attribute("tilecount") = static_cast<int>(database.NormalItems.size() + 4);
    // Zero columns is how Tiled marks a collection of separate images.
    tileset.append_attribute("columns") = 0;
    pugi::xml_node grid = tileset.append_child("grid");
    grid.append_attribute("orientation") = "orthogonal";
    grid.append_attribute("width") = 1;
    grid.append_attribute("height") = 1;
    for (const auto& [id, item] : database.NormalItems) {
        AddTile(tileset, id, TiledLayout::kItemIdProperty, "int", std::to_string(id),
                ImageSource(item.ItemSprite, dir));
    }
    // These tiles are numbered from kFirstCellTypeTile by enum value, the same sum the map writer
    // uses for its cells layer. An item id in that range would give two tiles one id.
    for (CellType type : {CellType::NORMAL, CellType::SPAWNER, CellType::BLANK, CellType::SHIFTER}) {
        std::string name(TiledLayout::CellTypeName(type));
        std::string sprite = "authoring/" + name;
        // Only the file name is lowercased; the property keeps the name as CellTypeName gives it.
        // The unsigned cast is needed because std::tolower is undefined for negative values.
        for (char& c : sprite) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        AddTile(tileset, TiledLayout::kFirstCellTypeTile + static_cast<int>(type),
                TiledLayout::kCellTypeProperty, nullptr, name, ImageSource(sprite, dir));
    }
    return TiledXml::ToText(document);
}

}  // namespace gf
