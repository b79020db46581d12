// SPDX-License-Identifier: MIT
#include "engine/json/Json.h"
#include "engine/localization/Localization.h"
#include "engine/resources/Resources.h"
#include "game/meta/GameData.h"
#include "game/meta/StringI18n.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf {
namespace {

// Every text of the built-in configuration that is shown in the player's language.
std::vector<std::pair<std::string, StringI18n>> ConfigurationTexts() {
    const auto text = Resources::LoadText("GameData");
    EXPECT_TRUE(text);
    // The ASSERT macros need a function returning void, so the failure is recorded by EXPECT and
    // the early return keeps the missing text from being read.
    if (!text) return {};
    const GameData data = ParseJson<GameData>(*text, "GameData");
    std::vector<std::pair<std::string, StringI18n>> texts;
    for (const auto& [id, info] : data.BoosterInfos)
        texts.emplace_back("booster " + std::to_string(id), info.DescI);
    for (const auto& [level, guide] : data.guideSettings)
        texts.emplace_back("guide of level " + std::to_string(level), guide.hint);
    return texts;
}

TEST(StringI18n, ConfigurationTextsFollowTheChosenLanguage) {
    const auto texts = ConfigurationTexts();
    // With an empty list the loops below would check nothing and still pass.
    ASSERT_FALSE(texts.empty());
    // The numbers are the keys under which langMap holds the texts, one for each language tag.
    const std::pair<const char*, int> languages[] = {
        {"en", 10}, {"de", 15}, {"fr", 14}, {"es", 34}, {"pt-BR", 28}};
    for (const auto& [language, number] : languages) {
        Localization::SetLanguage(language);
        StringI18n::FollowChosenLanguage();
        EXPECT_EQ(StringI18n::systemLanguage, number) << language;
        for (const auto& [where, text] : texts) {
            // This has to stop the test, because at() below would throw for a missing key.
            ASSERT_TRUE(text.langMap.contains(number)) << where << " has no " << language;
            EXPECT_EQ(text.getString(), text.langMap.at(number)) << where;
            // A text equal to the English one counts as not translated.
            if (number != StringI18n::kEnglish) {
                EXPECT_NE(text.getString(), text.langMap.at(StringI18n::kEnglish))
                    << where << " in " << language;
            }
        }
    }
    // The chosen language is shared by the whole process, so later tests get English back.
    Localization::SetLanguage("en");
    StringI18n::FollowChosenLanguage();
}

}  // namespace
}  // namespace gf
