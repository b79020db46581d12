// SPDX-License-Identifier: MIT
#include "game/level/TiledXml.h"

#include <sstream>

namespace gf {

// Appends and reads back Tiled's property elements and turns a finished document into text, so
// that writers and readers agree on one form.
void TiledXml::AddProperty(pugi::xml_node properties, std::string_view name, const char* type,
                           const std::string& value) {
    pugi::xml_node property = properties.append_child("property");
    property.append_attribute("name") = std::string(name).c_str();
    if (type) property.append_attribute("type") = type;
    property.append_attribute("value") = value.c_str();
}

std::map<std::string, std::string> TiledXml::Properties(pugi::xml_node node) {
    std::map<std::string, std::string> properties;
    for (pugi::xml_node property : node.child("properties").children("property")) {
        const pugi::xml_attribute value = property.attribute("value");
        // An empty value attribute still counts as present; the element's text is used only when
        // there is none. A repeated name keeps its last value.
        properties[property.attribute("name").value()] = value ? value.value() : property.text().get();
    }
    return properties;
}

std::string TiledXml::ToText(const pugi::xml_document& document) {
    std::ostringstream text;
    // pugixml's own declaration would not name the encoding, so it is left out and written by
    // hand.
    document.save(text, " ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text.str();
}

}  // namespace gf
