// SPDX-License-Identifier: MIT
#include "game/app/LevelPanelTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/LevelPanel.h"
#include "game/app/PlayButton.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/ui/PanelCloserButton.h"

namespace gf {
namespace {

using A = AnchorPreset;

// Builds the menu's level button and its card in code and returns the LevelPanel that runs them.
// Create makes a root that is switched off, adds the panel component to it, fills in the panel's
// pointers while the button and the card are built, and switches the root on at the end. Card
// fills in the pointers for the card's own parts. The level texts are left empty here, since the
// panel writes them.
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kHeadingColor{0.24f, 0.16f, 0.53f, 1.f};
constexpr Color kGreenOutline{0.05f, 0.35f, 0.16f, 1.f};
constexpr Color kRibbonOutline{0.42f, 0.1f, 0.22f, 1.f};
constexpr Vector2 kButtonSize{620.f, 240.f};
// The level button's centre below the safe area's middle; the card's play button lands on it.
constexpr float kButtonY = -240.f;
constexpr Vector2 kBoxSize{900.f, 1080.f};
// Used both to place the play button in the box and to work out where the box goes, so changing it
// keeps the button on its spot.
constexpr float kButtonInset = 80.f;

// The label is stretched over its parent but 60 narrower and 40 shorter, which leaves room for the
// outline. With wrapping off, a long text shrinks on one line instead of breaking, down to 45% of
// the asked size: 120 may go down to 54.
Text* BigLabel(RectTransform* parent, const char* name, float size, Color outline) {
    Text* label = UiBuilder::Label(parent, name, {A::Stretch, {-60.f, -40.f}, {0.f, 6.f}}, "", size, kWhite);
    label->enableAutoSizing = true;
    label->fontSizeMax = size;
    label->fontSizeMin = size * 0.45f;
    label->wordWrapping = false;
    label->outlineWidth = 7.f;
    label->outlineColor = outline;
    return label;
}

// The sliced borders take 180 of the width and 160 of the height, so a 620 by 240 button keeps a
// middle of 440 by 80 to stretch. A much smaller layout would leave no middle.
Button* GreenButton(RectTransform* parent, const char* name, const UiLayout& layout) {
    Button* button = UiBuilder::ImageButton(parent, name, layout, "ui/play_button");
    Image* face = button->gameObject()->GetComponent<Image>();
    face->type = Image::Type::Sliced;
    face->border = {90.f, 80.f, 90.f, 80.f};
    face->spriteBorder = {0.3f, 0.4f, 0.3f, 0.4f};
    return button;
}

// Handed to the panel as goalPrefab. The image sits on the returned object and the amount on its
// child; both start empty, so the caller has to set the sprite and the number.
GameObject* Goal(RectTransform* row) {
    RectTransform* goal = UiBuilder::Node(row, "Goal", {A::Center, {150.f, 150.f}, {}});
    UiBuilder::AddImage(goal, "")->preserveAspect = true;
    Text* amount =
        UiBuilder::Label(goal, "Amount", {A::BottomRight, {120.f, 70.f}, {20.f, -10.f}}, "", 56.f, kWhite);
    amount->outlineWidth = 5.f;
    amount->outlineColor = kHeadingColor;
    return goal->gameObject();
}

void Card(LevelPanel& panel, RectTransform* body) {
    // The dim backdrop takes the presses meant for the menu behind the card.
    UiBuilder::Panel(body, "Backdrop", {A::Stretch, {}, {}}, "", {0.03f, 0.01f, 0.1f, 0.62f});
    // Solves for the box centre that puts the play button's centre at kButtonY: -240 + 540 - 80 -
    // 120 = 100. The box then reaches down to -440, and the button's centre, 80 + 120 above that
    // edge, is back at -240.
    const float boxY = kButtonY + kBoxSize.y * 0.5f - kButtonInset - kButtonSize.y * 0.5f;
    Image* box = UiBuilder::Panel(body, "Box", {A::Center, kBoxSize, {0.f, boxY}}, "ui/panel");
    box->type = Image::Type::Sliced;
    box->border = {80.f, 80.f, 80.f, 80.f};
    RectTransform* inside = box->rectTransform();

    Image* window = UiBuilder::Panel(inside, "Background", {A::TopCenter, {640.f, 340.f}, {0.f, -140.f}},
                                     "backgrounds/dusk");
    window->raycastTarget = false;
    UiBuilder::Panel(window->rectTransform(), "Frame", {A::Stretch, {}, {}}, "ui/menu/window_frame")
        ->raycastTarget = false;
    panel.backgroundImage = window;

    Image* ribbon =
        UiBuilder::Panel(inside, "Ribbon", {A::TopCenter, {800.f, 200.f}, {0.f, 70.f}}, "ui/menu/ribbon");
    ribbon->raycastTarget = false;
    panel.levelBannerText = BigLabel(ribbon->rectTransform(), "Level", 90.f, kRibbonOutline);

    UiBuilder::Label(inside, "GoalsHeading", {A::TopCenter, {700.f, 90.f}, {0.f, -490.f}},
                     Localization::Get("goals"), 64.f, kHeadingColor);
    // The rows are packed tightly: the goals run from 585 to 755 below the box's top, and the play
    // button starts at 1080 - 80 - 240 = 760. A taller row would run into the button.
    panel.goalParent = UiBuilder::Node(inside, "Goals", {A::TopCenter, {760.f, 170.f}, {0.f, -585.f}});
    panel.goalPrefab = Goal;

    Button* start = GreenButton(inside, "PlayButton", {A::BottomCenter, kButtonSize, {0.f, kButtonInset}});
    start->gameObject()->AddComponent<PlayButton>();
    BigLabel(start->gameObject()->GetComponent<RectTransform>(), "Label", 120.f, kGreenOutline)->text =
        Localization::Get("play");
    panel._startLevelButton = start;

    Button* close =
        UiBuilder::ImageButton(inside, "Close", {A::TopRight, {120.f, 120.f}, {10.f, 10.f}}, "ui/menu/close");
    // The closer gets the whole body rather than the box, because the dim backdrop has to go
    // together with the card.
    close->gameObject()->AddComponent<PanelCloserButton>()->panel = body->gameObject();
}

}  // namespace

LevelPanel* LevelPanelTemplate::Create(RectTransform* safeArea) {
    RectTransform* root = UiBuilder::Node(safeArea, "LevelPanel", {A::Stretch, {}, {}});
    // Built asleep: the panel wakes, wires itself and reads the level once everything is in place.
    root->gameObject()->SetActive(false);
    auto* panel = root->gameObject()->AddComponent<LevelPanel>();
    panel->itemDatabase = &ItemDatabaseSO::BuiltIn();

    Button* open = GreenButton(root, "LevelButton", {A::Center, kButtonSize, {0.f, kButtonY}});
    open->gameObject()->AddComponent<UIButton>();
    panel->_openLevelPanelButton = open;
    panel->levelButtonText =
        BigLabel(open->gameObject()->GetComponent<RectTransform>(), "Label", 110.f, kGreenOutline);

    // A sibling of the level button, made after it so that the card comes later in the order and
    // covers the button.
    RectTransform* body = UiBuilder::Node(root, "Panel", {A::Stretch, {}, {}});
    // The body has its own switch, so activating the root below shows the level button while the
    // card stays closed.
    body->gameObject()->SetActive(false);
    panel->_panel = body->gameObject();
    Card(*panel, body);

    root->gameObject()->SetActive(true);
    return panel;
}

}  // namespace gf
