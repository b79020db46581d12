// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gf {

// One language of one string table: a flat JSON object of key → text, read from the built-in
// resource localization/<table>/<language>.json.
class StringTable {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    // Bounds well above what a phone screen's texts need; anything past them is a broken file.
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    static constexpr size_t kMaxKeyLength = 64;
    static constexpr size_t kMaxTextBytes = 1024;

    // The resource path of a table's language, without extension.
    static std::string ResourcePath(std::string_view table, std::string_view language);

    // The table, or nullopt after logging why (missing file, or the file and field that are wrong).
    static std::optional<StringTable> Load(std::string_view table, std::string_view language);

    // Parses one file's text; throws JsonError naming `fileName` and the field.
    static StringTable Parse(std::string_view text, std::string_view fileName);

    const std::string* Find(std::string_view key) const {
        const auto it = _entries.find(key);
        return it == _entries.end() ? nullptr : &it->second;
    }
    const Entries& entries() const { return _entries; }

private:
    Entries _entries;
};

}  // namespace gf
