// SPDX-License-Identifier: MIT
#include "game/meta/StringI18n.h"

#include "engine/localization/Localization.h"

namespace gf {

// Copies the chosen language number into a shared static that getString reads on each call, so a
// new choice shows after the next FollowChosenLanguage.
void StringI18n::FollowChosenLanguage() { systemLanguage = Localization::LanguageNumber(); }

std::string StringI18n::getString() const {
    if (auto it = langMap.find(systemLanguage); it != langMap.end()) return it->second;
    // Reached only when the key is absent: an entry holding an empty text is returned as it is.
    if (auto it = langMap.find(kEnglish); it != langMap.end()) return it->second;
    return {};
}

}  // namespace gf
