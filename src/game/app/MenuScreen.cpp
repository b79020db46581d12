// SPDX-License-Identifier: MIT
#include "game/app/MenuScreen.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/CanvasSafeArea.h"
#include "game/app/LevelPanel.h"
#include "game/app/LevelPanelTemplate.h"
#include "game/app/LevelPath.h"
#include "game/app/MainMenuUIManager.h"
#include "game/app/ResourceBarTemplates.h"
#include "game/app/SceneController.h"
#include "game/meta/SaveManager.h"

namespace gf {
namespace {

using A = AnchorPreset;

// Builds the whole menu under one canvas and wires up the component that runs it. Create puts the
// background on the root and everything else in the safe area, in order from back to front, with
// the level panel last so that its card covers the rest. The helpers return the parts that the
// start-up needs, and Create hands these to MainMenuUIManager together with Star and StarBurst,
// which are only called when a star flies.
constexpr Color kTitleColor{1.f, 0.86f, 0.56f, 1.f};
constexpr Color kTitleOutline{0.16f, 0.08f, 0.38f, 1.f};
constexpr float kBurstSeconds = 0.4f;

RectTransform* SafeAreaNode(RectTransform* root) {
    RectTransform* safeArea = UiBuilder::Node(root, "SafeArea", {A::Stretch, {}, {}});
    // Code that looks for the safe area by SceneController's tag depends on this line.
    safeArea->gameObject()->SetTag(SceneController::kSafeAreaTag);
    safeArea->gameObject()->AddComponent<CanvasSafeArea>();
    return safeArea;
}

// Only the coin bar is returned, because the star flies to its icon; the heart and star bars need
// no further wiring here.
CoinResourceBar* TopBar(RectTransform* safeArea) {
    RectTransform* bar = UiBuilder::Node(safeArea, "TopBar", {A::StretchTop, {0.f, 150.f}, {0.f, -30.f}});
    CoinResourceBar* coins = ResourceBarTemplates::Coin(bar, {A::MiddleLeft, {}, {60.f, 0.f}});
    ResourceBarTemplates::Heart(bar, {A::Center, {}, {}});
    ResourceBarTemplates::Star(bar, {A::MiddleRight, {}, {-60.f, 0.f}});
    return coins;
}

void Title(RectTransform* safeArea) {
    Text* title = UiBuilder::Label(safeArea, "Title", {A::TopCenter, {1000.f, 300.f}, {0.f, -330.f}},
                                   Localization::Get("game_title"), 190.f, kTitleColor);
    // The name is localized and may be long, so it shrinks from 190 down to 80 on a single line
    // instead of wrapping.
    title->enableAutoSizing = true;
    title->fontSizeMin = 80.f;
    title->fontSizeMax = 190.f;
    title->wordWrapping = false;
    title->outlineWidth = 9.f;
    title->outlineColor = kTitleOutline;
    title->shadowOffset = {0.f, -14.f};
    title->shadowColor = {0.05f, 0.02f, 0.12f, 0.55f};
}

// Where the star of a won level rises: from the current level on the path.
RectTransform* StarSpawn(RectTransform* safeArea) {
    // An invisible marker whose position repeats the current level's stop in LevelPath, (0, 80).
    // If that stop moves, this has to move with it.
    return UiBuilder::Node(safeArea, "CoinAndStarSpawnPosition", {A::Center, {10.f, 10.f}, {0.f, 80.f}});
}

// Built at the parent's centre; FlyStar moves it to the start of the flight before its first wait.
GameObject* Star(RectTransform* parent) {
    RectTransform* star = UiBuilder::Node(parent, "StarEffect", {A::Center, {130.f, 130.f}, {}});
    UiBuilder::AddImage(star, "ui/star")->raycastTarget = false;
    return star->gameObject();
}

// A flash of light that swells and fades where the star lands, then goes.
GameObject* StarBurst(RectTransform* parent, Vector2 at) {
    RectTransform* burst = UiBuilder::Node(parent, "StarBomb", {A::Center, {260.f, 260.f}, at});
    Image* flash = UiBuilder::AddImage(burst, "ui/menu/star_burst");
    flash->raycastTarget = false;
    // With a size of 260, the flash grows from 78 to 338 across.
    burst->transform()->localScale = Vector3::One() * 0.3f;
    Tweens::Scale(burst->transform(), 1.3f, kBurstSeconds).SetEase(Ease::OutQuad);
    GameObject* object = burst->gameObject();
    // The fade lasts as long as the growth, and its end destroys the object, so a caller must not
    // keep the returned pointer beyond that. The ease starts slowly, which keeps the flash bright
    // while it swells.
    Tweens::Fade(flash, 0.f, kBurstSeconds).SetEase(Ease::InSine).OnComplete([object] {
        GameObject::Destroy(object);
    });
    return object;
}

}  // namespace

GameObject* MenuScreen::Create() {
    Canvas* canvas = UiBuilder::CreateCanvas("MenuCanvas");
    RectTransform* root = canvas->gameObject()->GetComponent<RectTransform>();
    UiBuilder::Panel(root, "Background", {A::Stretch, {}, {}}, "backgrounds/dusk")->raycastTarget = false;
    RectTransform* safeArea = SafeAreaNode(root);
    CoinResourceBar* coins = TopBar(safeArea);
    Title(safeArea);
    const SaveManager* save = SaveManager::Instance();
    // Without a save manager the path is drawn as for level 1.
    LevelPath::Create(safeArea, save ? save->GetCurrentLevel() : 1);
    RectTransform* spawn = StarSpawn(safeArea);
    LevelPanel* level = LevelPanelTemplate::Create(safeArea);

    // The fields are filled in after the component is added, which works because it reads them
    // from Start on and not while it is being added. A part left null is skipped: without the coin
    // bar, for instance, no star flies.
    auto* menu = canvas->gameObject()->AddComponent<MainMenuUIManager>();
    menu->levelButton = level->_openLevelPanelButton;
    menu->coinResourceBar = coins;
    menu->coinAndStarSpawnPosition = spawn;
    menu->starEffect = Star;
    menu->starBombParticleEffect = StarBurst;
    return canvas->gameObject();
}

}  // namespace gf
