// SPDX-License-Identifier: MIT
#include "engine/localization/StringTable.h"

#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace gf {
namespace {

// Keys are snake_case names ("5moves_left", "coin_not_enough"); anything else is a typo.
bool IsKey(std::string_view key) {
    // Capitals, hyphens, spaces and non-ASCII bytes all fail, and so does the empty key.
    return !key.empty() && key.size() <= StringTable::kMaxKeyLength && std::ranges::all_of(key, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A key short enough to name in an error.
std::string Shown(std::string_view key) {
    return key.size() <= StringTable::kMaxKeyLength
               ? std::string(key)
               : std::string(key.substr(0, StringTable::kMaxKeyLength)) + "…";
}

}  // namespace

// Localization builds its log messages from this too, so both name a file the same way.
std::string StringTable::ResourcePath(std::string_view table, std::string_view language) {
    return "localization/" + std::string(table) + "/" + std::string(language);
}

std::optional<StringTable> StringTable::Load(std::string_view table, std::string_view language) {
    const std::string path = ResourcePath(table, language);
    // Resources takes the path without its extension; the name with ".json" serves only the
    // messages.
    const std::string fileName = path + ".json";
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error(fmt::format("{}: no such string table", fileName));
        return std::nullopt;
    }
    // One bad entry refuses the whole file: Parse throws and the partly filled table is dropped.
    // Localization then shows English, or the keys if the English file is the refused one.
    try {
        return Parse(*text, fileName);
    } catch (const JsonError& e) {
        Log::Error(fmt::format("string table refused: {}", e.what()));
        return std::nullopt;
    }
}

StringTable StringTable::Parse(std::string_view text, std::string_view fileName) {
    const std::string file(fileName);
    // Checked before parsing, so an oversized file costs no parse. Exactly 262144 bytes still
    // passes.
    if (text.size() > kMaxFileBytes)
        throw JsonError(file, "",
                        fmt::format("expected at most {} bytes, got {}", kMaxFileBytes, text.size()));
    const nlohmann::json json = ParseJson(text, fileName);
    // Without this check an array would get through, because items() names array elements "0", "1"
    // and so on, and those pass IsKey.
    if (!json.is_object())
        throw JsonError(file, "", std::string("expected an object of key: text, got ") + json.type_name());
    StringTable table;
    for (const auto& [key, value] : json.items()) {
        // Comes before the value checks, so their errors can name the key in full; only here may
        // it be too long and need Shown.
        if (!IsKey(key))
            throw JsonError(file, Shown(key),
                            fmt::format("expected a key of a-z, 0-9 and _, at most {} long", kMaxKeyLength));
        if (!value.is_string())
            throw JsonError(file, key, std::string("expected a text, got ") + value.type_name());
        // get_ref avoids a copy but throws the library's own exception for a non-string, which
        // Load does not catch; the is_string check has to come first.
        const auto& textValue = value.get_ref<const std::string&>();
        // Counts UTF-8 bytes, not characters, so accented text reaches the limit sooner.
        if (textValue.size() > kMaxTextBytes)
            throw JsonError(
                file, key, fmt::format("expected at most {} bytes, got {}", kMaxTextBytes, textValue.size()));
        // Keys are unique within a JSON object, so emplace always inserts.
        table._entries.emplace(key, textValue);
    }
    return table;
}

}  // namespace gf
