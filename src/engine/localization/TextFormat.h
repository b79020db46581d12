// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

namespace gf {

// Fills numbered placeholders {0}, {1} … of a translated text. Translators can get a pattern
// wrong, so anything that is not a placeholder with an argument (a missing argument, "{x}", a
// lone brace) is copied as it stands: the text stays readable and nothing throws.
class TextFormat {
public:
    static std::string Apply(std::string_view pattern, std::span<const std::string> args);

    template <class... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        const std::array<std::string, sizeof...(Args)> texts{ToText(args)...};
        return Apply(pattern, texts);
    }

    // The placeholder numbers a pattern uses, ascending, each once (tables are checked against English).
    static std::string PlaceholderSignature(std::string_view pattern);

private:
    static std::string ToText(std::string_view text) { return std::string(text); }
    template <std::integral T>
    static std::string ToText(T value) {
        return std::to_string(value);
    }
};

}  // namespace gf
