// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace gf {

// The bits of Tiled's XML that the map, the tileset and their readers share.
class TiledXml {
public:
    static constexpr const char* kFormatVersion = "1.8";
    static constexpr const char* kTiledVersion = "1.8.2";

    // `type` null: a string property, which Tiled writes without a type.
    static void AddProperty(pugi::xml_node properties, std::string_view name, const char* type,
                            const std::string& value);
    // A node's <properties>, name -> value (a multi-line string property keeps its text).
    static std::map<std::string, std::string> Properties(pugi::xml_node node);
    static std::string ToText(const pugi::xml_document& document);
};

}  // namespace gf
