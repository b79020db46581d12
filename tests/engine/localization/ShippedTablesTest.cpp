// SPDX-License-Identifier: MIT
#include "engine/localization/LanguageChoice.h"
#include "engine/localization/Localization.h"
#include "engine/localization/StringTable.h"
#include "engine/localization/TextFormat.h"
#include "engine/resources/Resources.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace gf {
namespace {

namespace fs = std::filesystem;

// The shipped tables of "default", by language; a table that does not load fails the test.
std::map<std::string, StringTable> ShippedTables() {
    std::map<std::string, StringTable> tables;
    for (std::string_view language : LanguageChoice::kShipped) {
        std::optional<StringTable> table = StringTable::Load(Localization::kDefaultTable, language);
        // Fatal assertions work only in functions returning void, so a failed load is recorded
        // here and the language is left out. Tests that read the English table therefore assert
        // first that it is present.
        EXPECT_TRUE(table) << language;
        if (table) tables.emplace(language, std::move(*table));
    }
    return tables;
}

// Every (table, key) the game's source asks for with a literal: Localization::Get("key"),
// Get("table", "key"), Format("key", …) and Key("key").
std::set<std::pair<std::string, std::string>> KeysInSource() {
    // Group 1 is the function, group 2 the first literal and group 4 a second literal directly
    // after a comma. \s also matches line breaks, so wrapped calls are found. A literal ends at
    // the next quote, so a key containing an escaped quote would be cut short. Being static, the
    // expression is compiled once.
    static const std::regex call(R"re(Localization::(Get|Format|Key)\(\s*"([^"]*)"(\s*,\s*"([^"]*)")?)re");
    // src and apps are looked up beside the assets folder. This needs a root without a trailing
    // slash, since parent_path of "assets/" is "assets" itself.
    const fs::path root = fs::path(Resources::AssetsRoot()).parent_path();
    std::set<std::pair<std::string, std::string>> keys;
    for (const char* folder : {"src", "apps"}) {
        // The iterator throws when the folder does not exist, so a wrong root cannot pass as a
        // source tree without keys.
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            // The matches point into this string, so it has to be a named object that lives as
            // long as the loop.
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
                const std::smatch& m = *it;
                // Only Get takes a table name as its first literal. In Format the second literal
                // is an argument, so Format("level", "x") yields the key "level" in the default
                // table, while Get("default", "play") yields "play".
                if (m[1] == "Get" && m[4].matched) {
                    keys.emplace(m[2], m[4]);
                } else {
                    keys.emplace(std::string(Localization::kDefaultTable), m[2]);
                }
            }
        }
    }
    return keys;
}

// A set makes the comparison independent of the order in which the table keeps its entries.
std::set<std::string> KeysOf(const StringTable& table) {
    std::set<std::string> keys;
    for (const auto& [key, text] : table.entries()) keys.insert(key);
    return keys;
}

TEST(ShippedTables, EveryKeyTheCodeAsksForIsInEveryLanguage) {
    const auto keys = KeysInSource();
    // The scan itself works: literal calls, marked keys and the level's hints are all seen.
    for (const char* known : {"moves", "level", "5moves_left", "fantastic", "game_title"})
        EXPECT_TRUE(keys.contains({"default", known})) << known;
    const auto tables = ShippedTables();
    for (const auto& [table, key] : keys) {
        // The tables loaded above all belong to "default", so a key from another table would be
        // looked up in the wrong place. The test stops here instead.
        ASSERT_EQ(table, Localization::kDefaultTable)
            << "only the table \"default\" ships, asked for " << table;
        for (const auto& [language, shipped] : tables)
            EXPECT_TRUE(shipped.Find(key)) << language << ": " << key;
    }
}

TEST(ShippedTables, EveryLanguageHasEnglishsKeysAndPlaceholders) {
    const auto tables = ShippedTables();
    ASSERT_TRUE(tables.contains("en"));
    const StringTable& english = tables.at("en");
    for (const auto& [language, table] : tables) {
        // Set equality works both ways: it reports a missing translation as well as a key that
        // English does not have.
        EXPECT_EQ(KeysOf(table), KeysOf(english)) << language;
        for (const auto& [key, text] : table.entries()) {
            // A key that English lacks was already reported by the comparison of the key sets, so
            // it is skipped here.
            if (const std::string* source = english.Find(key)) {
                // The signature ignores order and repetition, so a translation may rearrange its
                // placeholders: "{1} of {0}" and "{0} of {1}" both give "{0}{1}".
                EXPECT_EQ(TextFormat::PlaceholderSignature(text), TextFormat::PlaceholderSignature(*source))
                    << language << ": " << key << " \"" << text << "\"";
            }
        }
    }
}

// Looks at English alone; the comparison of key sets in the test before this one extends the
// result to the other languages.
TEST(ShippedTables, TheKeysTheScreensNeedAreThere) {
    const auto tables = ShippedTables();
    ASSERT_TRUE(tables.contains("en"));
    const char* keys[] = {"watch",
                          "load_ad",
                          "load_ad_failed",
                          "chance_left",
                          "need_network",
                          "coin_not_enough",
                          "full",
                          "quit",
                          "available",
                          "event_hint",
                          "rate_first",
                          "at_least_15",
                          "thanks_for_feedback",
                          "5moves_left",
                          "1move_left",
                          "almost_there",
                          "fantastic",
                          "good_job",
                          "terrific"};
    for (const char* key : keys) EXPECT_TRUE(tables.at("en").Find(key)) << key;
    for (const char* key : {"chance_left", "available", "event_hint"})
        EXPECT_EQ(TextFormat::PlaceholderSignature(*tables.at("en").Find(key)), "{0}") << key;
}

// The code points of a UTF-8 text; nullopt when it is not UTF-8.
std::optional<std::vector<uint32_t>> CodePoints(std::string_view text) {
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The leading bits give the length of the sequence: 0 for one byte, 110 for two, 1110 for
        // three and 11110 for four. Anything else, such as a stray continuation byte 0x80, gives 0
        // and is rejected.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Checked before the inner loop, which would otherwise read past the end of a text cut off
        // inside a character.
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and
        // 0x07 for four.
        uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return std::nullopt;
            // Each continuation byte adds six bits. For E2 88 9E the value goes from 0x2 to 0x88
            // and then to 0x221E.
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

TEST(ShippedTables, TheFontDrawsEveryCharacter) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::string fontPath = Resources::AssetsRoot() + "/fonts/Comfortaa-Bold.ttf";
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 24);
    ASSERT_NE(font, nullptr) << fontPath << ": " << TTF_GetError();
    // This sign is listed by hand so that it is checked along with the table texts.
    std::vector<std::pair<std::string, std::string>> texts{{"heart bar", "\u221e"}};
    // The tables are a temporary that ends with this loop, so the texts are copied out together
    // with a label saying where they come from.
    for (const auto& [language, table] : ShippedTables())
        for (const auto& [key, text] : table.entries()) texts.emplace_back(language + ": " + key, text);
    for (const auto& [where, text] : texts) {
        const auto points = CodePoints(text);
        // Fatal, because the loop below dereferences the result.
        ASSERT_TRUE(points) << where << " is not UTF-8";
        for (uint32_t point : *points)
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, point))
                << where << ": no glyph for U+" << std::hex << point;
    }
    // The font has to be closed while the library is still initialised.
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
}  // namespace gf
