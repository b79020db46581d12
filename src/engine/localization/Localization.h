// SPDX-License-Identifier: MIT
#pragma once

#include "engine/localization/TextFormat.h"

#include <optional>
#include <string>
#include <string_view>

namespace gf {

// The texts a player reads, by key, from named string tables in the chosen language
// (docs/ui.md lists the keys). A key the language lacks falls back to English, a key no table
// has shows as itself; each such miss is logged once. Main thread only.
class Localization {
public:
    static constexpr std::string_view kDefaultTable = "default";

    // The text of `key` in the table "default". The reference stays valid until the language changes.
    static const std::string& Get(std::string_view key) { return Get(kDefaultTable, key); }
    static const std::string& Get(std::string_view table, std::string_view key);

    // The text of `key` in "default" with its placeholders {0}, {1} … filled in order.
    template <class... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        return TextFormat::Format(Get(key), args...);
    }

    // Marks a literal as a key of "default" that is looked up later (hint keys handed to a screen),
    // so the check of the shipped tables finds it in the source.
    static constexpr const char* Key(const char* key) { return key; }

    // Picks the language: `override` (--lang) when it names a shipped one, else the device's
    // preferred locales, else English.
    static void Select(const std::optional<std::string>& override);
    // A shipped language ("de", "pt-BR"); tables are read again on their next use.
    static void SetLanguage(std::string_view language);
    static const std::string& Language();
    // The engine's device-language number of the chosen language (English 10).
    static int LanguageNumber();
};

}  // namespace gf
