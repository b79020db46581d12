// SPDX-License-Identifier: MIT
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/render/NullRenderer.h"
#include "game/app/LevelHud.h"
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

// Keeps every text it is asked to draw.
class TextRecorder final : public Renderer {
public:
    std::vector<std::string> texts;

    Vector2Int MeasureText(std::string_view text, int pixelSize) override {
        return _null.MeasureText(text, pixelSize);
    }
    Vector2Int outputSize() const override { return _null.outputSize(); }
    std::shared_ptr<Texture> CreateTexture(SDL_Surface& pixels) override {
        return _null.CreateTexture(pixels);
    }
    bool SaveScreenshot(const std::string&) override { return false; }

protected:
    void DoClear(Color) override {}
    void DoFillRect(const RectF&, Color) override {}
    void DoDrawTexture(const Texture&, const RectInt&, const RectF&, Color) override {}
    void DoDrawTextureRotated(const Texture&, const RectInt&, const RectF&, float, bool, Color,
                              BlendMode) override {}
    void DoDrawGeometry(const Texture*, const Vertex*, int, const int*, int, BlendMode) override {}
    void DoSetClipRect(const std::optional<RectInt>&) override {}
    void DoDrawText(std::string_view text, int, Vector2, Color) override { texts.emplace_back(text); }
    void DoPresent() override {}

private:
    NullRenderer _null;
};

class LocalizedTextsTest : public testing::Test {
protected:
    void SetUp() override { Localization::SetLanguage("fr"); }
    void TearDown() override { Localization::SetLanguage("en"); }
};

TEST_F(LocalizedTextsTest, TheLevelsBarAndBannersSpeakTheChosenLanguage) {
    PlaySession session(*LevelFiles::LoadBuiltIn(1, ItemDatabaseSO::BuiltIn()).level, 1, 1);
    LevelHud* hud = Engine::Current()->FindObjectOfType<LevelHud>();
    ASSERT_NE(hud, nullptr);
    TextRecorder playing;
    hud->Draw(playing);
    EXPECT_THAT(playing.texts, Contains("Niveau 1"));
    EXPECT_THAT(playing.texts, Contains("coups"));

    EventManager::Instance()->Broadcast<GameEvents::OnNoMovesLeft>();
    TextRecorder outOfMoves;
    hud->Draw(outOfMoves);
    EXPECT_THAT(outOfMoves.texts, Contains("Plus de coups"));
}

TEST_F(LocalizedTextsTest, TheHintBubbleShowsTheKeysText) {
    Engine engine;
    HintBubble* bubble = GameObject::Create("Hint")->AddComponent<HintBubble>();
    EXPECT_EQ(bubble->text(), "");
    bubble->Show(Localization::Key("almost_there"));
    EXPECT_EQ(bubble->text(), "Presque fini\u00a0!");
    engine.DestroyAllObjects();
}

}  // namespace
}  // namespace gf
