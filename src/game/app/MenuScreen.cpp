// SPDX-License-Identifier: MIT
#include "game/app/MenuScreen.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/CanvasSafeArea.h"
#include "game/app/PlayButton.h"
#include "game/app/ResourceBarTemplates.h"
#include "game/app/SceneController.h"
#include "game/meta/SaveManager.h"

namespace gf {
namespace {

using A = AnchorPreset;

constexpr Color kTitleColor{1.f, 0.86f, 0.56f, 1.f};
constexpr Color kTitleOutline{0.16f, 0.08f, 0.38f, 1.f};
constexpr Color kLevelColor{0.24f, 0.16f, 0.53f, 1.f};
constexpr Color kPlayOutline{0.05f, 0.35f, 0.16f, 1.f};

RectTransform* SafeAreaNode(RectTransform* root) {
    RectTransform* safeArea = UiBuilder::Node(root, "SafeArea", {A::Stretch, {}, {}});
    safeArea->gameObject()->SetTag(SceneController::kSafeAreaTag);
    safeArea->gameObject()->AddComponent<CanvasSafeArea>();
    return safeArea;
}

void TopBar(RectTransform* safeArea) {
    RectTransform* bar = UiBuilder::Node(safeArea, "TopBar", {A::StretchTop, {0.f, 150.f}, {0.f, -30.f}});
    ResourceBarTemplates::Coin(bar, {A::MiddleLeft, {}, {60.f, 0.f}});
    ResourceBarTemplates::Heart(bar, {A::Center, {}, {}});
    ResourceBarTemplates::Star(bar, {A::MiddleRight, {}, {-60.f, 0.f}});
}

void Title(RectTransform* safeArea) {
    Text* title = UiBuilder::Label(safeArea, "Title", {A::TopCenter, {1000.f, 300.f}, {0.f, -330.f}},
                                   Localization::Get("game_title"), 190.f, kTitleColor);
    title->enableAutoSizing = true;
    title->fontSizeMin = 80.f;
    title->fontSizeMax = 190.f;
    title->wordWrapping = false;
    title->outlineWidth = 9.f;
    title->outlineColor = kTitleOutline;
    title->shadowOffset = {0.f, -14.f};
    title->shadowColor = {0.05f, 0.02f, 0.12f, 0.55f};
}

void PlayCard(RectTransform* safeArea) {
    Image* card =
        UiBuilder::Panel(safeArea, "LevelCard", {A::Center, {820.f, 560.f}, {0.f, -160.f}}, "ui/panel");
    card->type = Image::Type::Sliced;
    card->border = {80.f, 80.f, 80.f, 80.f};
    card->raycastTarget = false;
    const SaveManager* save = SaveManager::Instance();
    Text* level = UiBuilder::Label(
        card->rectTransform(), "Level", {A::TopCenter, {680.f, 150.f}, {0.f, -70.f}},
        Localization::Format("level", save ? save->GetCurrentLevel() : 1), 100.f, kLevelColor);
    level->enableAutoSizing = true;
    level->fontSizeMax = 100.f;
    level->fontSizeMin = 48.f;

    Button* play = UiBuilder::ImageButton(card->rectTransform(), "PlayButton",
                                          {A::BottomCenter, {620.f, 240.f}, {0.f, 80.f}}, "ui/play_button");
    RectTransform* node = play->gameObject()->GetComponent<RectTransform>();
    Image* face = node->gameObject()->GetComponent<Image>();
    face->type = Image::Type::Sliced;
    face->border = {90.f, 80.f, 90.f, 80.f};
    face->spriteBorder = {0.3f, 0.4f, 0.3f, 0.4f};
    node->gameObject()->AddComponent<PlayButton>();
    Text* label = UiBuilder::Label(node, "Label", {A::Stretch, {-60.f, -40.f}, {0.f, 6.f}},
                                   Localization::Get("play"), 120.f, {1.f, 1.f, 1.f, 1.f});
    label->enableAutoSizing = true;
    label->fontSizeMax = 120.f;
    label->fontSizeMin = 56.f;
    label->wordWrapping = false;
    label->outlineWidth = 7.f;
    label->outlineColor = kPlayOutline;
}

}  // namespace

GameObject* MenuScreen::Create() {
    Canvas* canvas = UiBuilder::CreateCanvas("MenuCanvas");
    RectTransform* root = canvas->gameObject()->GetComponent<RectTransform>();
    UiBuilder::Panel(root, "Background", {A::Stretch, {}, {}}, "backgrounds/dusk")->raycastTarget = false;
    RectTransform* safeArea = SafeAreaNode(root);
    TopBar(safeArea);
    Title(safeArea);
    PlayCard(safeArea);
    return canvas->gameObject();
}

}  // namespace gf
