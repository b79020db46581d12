// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// Which of the shipped languages a player gets: --lang first, then the device's preferred locales
// in order, then English.
class LanguageChoice {
public:
    static constexpr std::string_view kEnglish = "en";
    // One table file per language under localization/<table>/<language>.json.
    static constexpr std::array<std::string_view, 5> kShipped{"en", "de", "fr", "es", "pt-BR"};

    // The shipped language a locale tag asks for: the exact tag ("pt-BR", "pt_BR", any case), else
    // the same language in another region ("de-AT" → "de", "pt" → "pt-BR"); nullopt for the rest.
    static std::optional<std::string_view> Match(std::string_view tag);

    // An override that matches wins; an override that does not is logged and passed over.
    static std::string_view Choose(const std::optional<std::string>& override,
                                   std::span<const std::string> preferred);

    // The device's preferred locales, most wanted first ("de-AT", "fr"); empty when unknown.
    static std::vector<std::string> PreferredLocales();

    // The engine's device-language number of a shipped language (English 10, French 14, German 15,
    // Portuguese 28, Spanish 34); English's for anything else.
    static int LanguageNumber(std::string_view language);
};

}  // namespace gf
