// SPDX-License-Identifier: MIT
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "game/app/InGameUIManager.h"
#include "game/app/LevelBanner.h"
#include "game/app/PlaySession.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/core/EventManager.h"
#include "game/level/LevelFiles.h"
#include "game/ui/HintBubble.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf {
namespace {

using testing::Contains;

// The language is process-wide state, so it is switched before each test body builds any text and
// put back to English afterwards; otherwise later tests in the same run would read French strings.
class LocalizedTextsTest : public testing::Test {
protected:
    void SetUp() override { Localization::SetLanguage("fr"); }
    void TearDown() override { Localization::SetLanguage("en"); }
};

TEST_F(LocalizedTextsTest, TheLevelsBarAndBannersSpeakTheChosenLanguage) {
    PlaySession session(*LevelFiles::LoadBuiltIn(1, ItemDatabaseSO::BuiltIn()).level, 1, 1);
    std::vector<std::string> playing;
    // Collects the strings of the Text components under the play screen's UI manager, so the
    // checks below depend on the wording and not on which node shows it.
    for (const Text* text : Engine::Current()
                                ->FindObjectOfType<InGameUIManager>()
                                ->gameObject()
                                ->GetComponentsInChildren<Text>())
        playing.push_back(text->text);
    EXPECT_THAT(playing, Contains("Niveau 1"));
    EXPECT_THAT(playing, Contains("coups"));
    EXPECT_THAT(playing, Contains("Objectifs"));

    EventManager::Instance()->Broadcast<GameEvents::OnNoMovesLeft>();
    // The banner is looked up only after the session has settled, since it appears in response to
    // the broadcast.
    session.RunUntilIdle();
    const LevelBanner* banner = Engine::Current()->FindObjectOfType<LevelBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->panel->activeSelf());
    EXPECT_EQ(banner->text->text, "Plus de coups");
}

TEST_F(LocalizedTextsTest, TheHintBubbleShowsTheKeysText) {
    Engine engine;
    HintBubble* bubble = GameObject::Create("Hint")->AddComponent<HintBubble>();
    EXPECT_EQ(bubble->text(), "");
    bubble->Show(Localization::Key("almost_there"));
    // The expected string has a no-break space before the exclamation mark, so an ordinary space
    // in the translation would fail here.
    EXPECT_EQ(bubble->text(), "Presque fini\u00a0!");
    // Objects go while the local engine still exists.
    engine.DestroyAllObjects();
}

}  // namespace
}  // namespace gf
