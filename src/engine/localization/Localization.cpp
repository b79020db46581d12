// SPDX-License-Identifier: MIT
#include "engine/localization/Localization.h"

#include "engine/localization/LanguageChoice.h"
#include "engine/localization/StringTable.h"
#include "engine/log/Log.h"

#include <map>
#include <set>

namespace gf {
namespace {

// One table as the game sees it: English under the chosen language, and the misses logged so far.
struct LoadedTable {
    // Empty when the English file could not be loaded; Get then goes on to show the key.
    std::optional<StringTable> english;
    // Empty when the language is English or its file could not be loaded.
    std::optional<StringTable> chosen;
    // Keys shown as themselves; mapped to themselves so Get can hand out a reference.
    std::map<std::string, std::string, std::less<>> shownAsKey;
    // Keys already logged as missing from the chosen language, so a text drawn every frame logs
    // one line.
    std::set<std::string, std::less<>> fellBack;
};

// The cached tables belong to `language`; changing one without clearing the other would mix
// languages.
struct State {
    std::string language{LanguageChoice::kEnglish};
    std::map<std::string, LoadedTable, std::less<>> tables;
};

State& Current() {
    static State state;
    return state;
}

// Loads a table on first use and caches the outcome, failures included, so a missing file is read
// and logged once per SetLanguage rather than on every lookup.
LoadedTable& Table(std::string_view name) {
    State& state = Current();
    if (auto it = state.tables.find(name); it != state.tables.end()) return it->second;
    LoadedTable loaded;
    loaded.english = StringTable::Load(name, LanguageChoice::kEnglish);
    // With English chosen this stays empty, which saves a second read and keeps Get from reporting
    // a fallback to English.
    if (state.language != LanguageChoice::kEnglish) loaded.chosen = StringTable::Load(name, state.language);
    // Map nodes do not move when other tables are added, so references handed out by Get survive
    // later loads.
    return state.tables.emplace(std::string(name), std::move(loaded)).first->second;
}

}  // namespace

// Looks in the chosen language, then English, then falls back to the key itself. It returns a
// reference into the cached tables, so each branch needs a string that outlives the call.
const std::string& Localization::Get(std::string_view table, std::string_view key) {
    LoadedTable& loaded = Table(table);
    if (loaded.chosen)
        if (const std::string* text = loaded.chosen->Find(key)) return *text;
    if (loaded.english) {
        if (const std::string* text = loaded.english->Find(key)) {
            // Only a language that was read can lack a key; a refused file was reported once already.
            if (loaded.chosen && !loaded.fellBack.contains(key)) {
                loaded.fellBack.emplace(key);
                Log::Error(fmt::format("{}.json: no text for \"{}\"; showing English",
                                       StringTable::ResourcePath(table, Current().language), key));
            }
            return *text;
        }
    }
    // An entry here means this miss was logged before.
    if (auto it = loaded.shownAsKey.find(key); it != loaded.shownAsKey.end()) return it->second;
    Log::Error(fmt::format("string table \"{}\" has no text for \"{}\"; showing the key", table, key));
    return loaded.shownAsKey.emplace(std::string(key), std::string(key)).first->second;
}

void Localization::Select(const std::optional<std::string>& override) {
    const std::vector<std::string> preferred = LanguageChoice::PreferredLocales();
    SetLanguage(LanguageChoice::Choose(override, preferred));
    Log::Info(fmt::format("language {}", Language()));
}

void Localization::SetLanguage(std::string_view language) {
    State& state = Current();
    // Storing Match's result rather than the argument keeps the spelling the file names use: "pt"
    // is stored as "pt-BR". A tag that matches nothing selects English.
    state.language = LanguageChoice::Match(language).value_or(LanguageChoice::kEnglish);
    // Ends the life of every reference Get has returned and forgets the logged misses, so they can
    // be logged again.
    state.tables.clear();
}

const std::string& Localization::Language() { return Current().language; }

int Localization::LanguageNumber() { return LanguageChoice::LanguageNumber(Current().language); }

}  // namespace gf
