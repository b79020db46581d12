// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

namespace gf {

// A text of the configuration in several languages, keyed by the device's language number.
struct StringI18n {
    static constexpr int kEnglish = 10;
    // The device's language number; set once at start-up by FollowChosenLanguage.
    static inline int systemLanguage = kEnglish;
    // Configuration texts follow the language the string tables were chosen in.
    static void FollowChosenLanguage();

    std::map<int, std::string> langMap;

    // The text for the device's language, else the English text, else empty.
    std::string getString() const;

    template <class V>
    void Fields(V& v) {
        v("langMap", langMap);
    }

    bool operator==(const StringI18n&) const = default;
};

}  // namespace gf
