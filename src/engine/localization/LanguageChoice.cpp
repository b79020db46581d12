// SPDX-License-Identifier: MIT
#include "engine/localization/LanguageChoice.h"

#include "engine/log/Log.h"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace gf {
namespace {

// Maps locale tags to shipped languages and shipped languages to engine numbers. Choose passes the
// override and then each preferred locale to Match, which tries whole tags before bare language
// parts. PreferredLocales builds the device's list in the form Match reads. The functions keep no
// state, and the views Match and Choose return refer to static constants, so they never dangle.
constexpr std::array<std::pair<std::string_view, int>, 5> kLanguageNumbers{
    {{"en", 10}, {"fr", 14}, {"de", 15}, {"pt-BR", 28}, {"es", 34}}};

bool SameLetter(char a, char b) {
    if (a == '_') a = '-';
    if (b == '_') b = '-';
    // tolower is undefined for negative values, so a plain char has to pass through unsigned char
    // first.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool SameTag(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, SameLetter); }

// Without a separator find_first_of gives npos, and substr then keeps the whole tag: "fr" stays
// "fr", "de-AT" becomes "de".
std::string_view LanguagePart(std::string_view tag) { return tag.substr(0, tag.find_first_of("-_")); }

}  // namespace

std::optional<std::string_view> LanguageChoice::Match(std::string_view tag) {
    for (std::string_view shipped : kShipped)
        if (SameTag(tag, shipped)) return shipped;
    // Runs only after every exact comparison has failed, so a close relative earlier in kShipped
    // cannot beat an exact match.
    for (std::string_view shipped : kShipped)
        if (SameTag(LanguagePart(tag), LanguagePart(shipped))) return shipped;
    return std::nullopt;
}

std::string_view LanguageChoice::Choose(const std::optional<std::string>& override,
                                        std::span<const std::string> preferred) {
    if (override) {
        if (const auto language = Match(*override)) return *language;
        Log::Error(fmt::format("language '{}' is not shipped; using the device's", *override));
    }
    for (const std::string& locale : preferred)
        if (const auto language = Match(locale)) return *language;
    return kEnglish;
}

std::vector<std::string> LanguageChoice::PreferredLocales() {
    std::vector<std::string> locales;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return locales;
    // SDL ends the list with an entry whose language is null.
    for (const SDL_Locale* locale = list; locale->language; ++locale) {
        std::string tag = locale->language;
        if (locale->country) tag += std::string("-") + locale->country;
        locales.push_back(std::move(tag));
    }
    // The list is one allocation owned by the caller; the tags were copied out above.
    SDL_free(list);
    return locales;
}

int LanguageChoice::LanguageNumber(std::string_view language) {
    // Compares exactly, unlike Match: "pt-BR" gives 28, but "pt_br" falls through to English's 10.
    for (const auto& [name, number] : kLanguageNumbers)
        if (name == language) return number;
    return kLanguageNumbers.front().second;
}

}  // namespace gf
