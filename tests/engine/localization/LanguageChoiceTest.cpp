// SPDX-License-Identifier: MIT
#include "engine/localization/LanguageChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gf {
namespace {

// Runs tables of inputs through LanguageChoice. Choose takes an optional override and the
// preferred locales in order and yields a shipped language, with English as the last resort, while
// LanguageNumber turns a language into its number.
struct ChoiceCase {
    std::optional<std::string> override;
    std::vector<std::string> preferred;
    std::string_view expected;
};

TEST(LanguageChoice, OverrideThenFirstShippedPreferredLocaleThenEnglish) {
    // List order beats closeness of match: for ja, fr-CA, de the first is skipped as not shipped,
    // then fr-CA settles on fr although de would match exactly. Letter case does not matter, and
    // an underscore works like a hyphen.
    const ChoiceCase cases[] = {
        {std::nullopt, {"de-AT"}, "de"},
        {std::nullopt, {"pt"}, "pt-BR"},
        {std::nullopt, {"pt_PT"}, "pt-BR"},
        {std::nullopt, {"ja", "fr"}, "fr"},
        {std::nullopt, {"ja", "fr-CA", "de"}, "fr"},
        {std::nullopt, {}, "en"},
        {std::nullopt, {"ja", "C", ""}, "en"},
        {std::nullopt, {"ES-mx"}, "es"},
        {std::nullopt, {"en-GB", "de"}, "en"},
        {"de", {"fr"}, "de"},
        {"PT-br", {"de"}, "pt-BR"},
        {"es", {}, "es"},
        {"ja", {"fr"}, "fr"},  // not shipped: the device's choice holds
        {"", {}, "en"},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(LanguageChoice::Choose(c.override, c.preferred), c.expected)
            << c.override.value_or("(none)") << " over " << testing::PrintToString(c.preferred);
    }
}

TEST(LanguageChoice, LanguageNumbersAreTheEngines) {
    // "ja" has no number of its own and gets 10, the same as English.
    const std::pair<std::string_view, int> cases[] = {{"en", 10},    {"fr", 14}, {"de", 15},
                                                      {"pt-BR", 28}, {"es", 34}, {"ja", 10}};
    for (const auto& [language, number] : cases) EXPECT_EQ(LanguageChoice::LanguageNumber(language), number);
}

}  // namespace
}  // namespace gf
