// SPDX-License-Identifier: MIT
#include "game/ui/EndPanelLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/KeyShortcutButton.h"
#include "game/ui/UIButton.h"

#include <utility>

namespace gf {
namespace {

using A = AnchorPreset;

// Static builders that put together the pieces of a level-end panel: the hidden root, the card
// with its ribbon, text lines, buttons, coin counters and the message strip. A panel calls Root
// first, adds its own component there, then hangs a card under it and fills the card with the
// rest. Nothing is kept between calls; each builder returns the node, label or button its caller
// must store to update later.
constexpr Color kInk{0.24f, 0.16f, 0.53f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kTitleOutline{0.16f, 0.08f, 0.38f, 1.f};
constexpr Color kButtonOutline{0.1f, 0.06f, 0.22f, 0.85f};

// Keeps text on one line and lets it shrink instead of wrapping, down to 45% of its size: 84 may
// go as low as 37.8.
void Shrinkable(Text* text, float fontSize) {
    text->enableAutoSizing = true;
    text->fontSizeMax = fontSize;
    text->fontSizeMin = fontSize * 0.45f;
    text->wordWrapping = false;
}

}  // namespace

RectTransform* EndPanelLook::Root(GameObject* parent, const char* name) {
    RectTransform* root = UiBuilder::Node(parent, name, {A::Stretch, {}, {}});
    // Hidden before the caller adds its panel component, whose OnEnable uses labels and buttons
    // that are built afterwards.
    root->gameObject()->SetActive(false);
    // Fully transparent, so nothing is drawn; the image is there to catch the presses.
    UiBuilder::AddImage(root, "", {0.f, 0.f, 0.f, 0.f});
    return root;
}

RectTransform* EndPanelLook::Card(RectTransform* root, Vector2 size, Text** title) {
    Image* card = UiBuilder::Panel(root, "Card", {A::Center, size, {0.f, -40.f}}, "ui/panel");
    card->type = Image::Type::Sliced;
    card->border = {80.f, 80.f, 80.f, 80.f};
    RectTransform* box = card->rectTransform();
    // The ribbon is 120 wider than the card, so a 920 card gets a 1040 ribbon that sticks out on
    // both sides.
    Image* ribbon = UiBuilder::Panel(box, "Ribbon", {A::TopCenter, {size.x + 120.f, 230.f}, {0.f, 110.f}},
                                     "ui/panels/ribbon");
    ribbon->raycastTarget = false;
    *title = UiBuilder::Label(ribbon->rectTransform(), "Title", {A::Stretch, {-220.f, -90.f}, {0.f, 28.f}},
                              "", 84.f, kWhite);
    Shrinkable(*title, 84.f);
    (*title)->outlineWidth = 6.f;
    (*title)->outlineColor = kTitleOutline;
    // Callers get the card's box to hang content on; the ribbon's title goes out through the
    // pointer, still empty.
    return box;
}

Text* EndPanelLook::Line(RectTransform* parent, const char* name, const UiLayout& layout, std::string text,
                         float fontSize) {
    Text* line = UiBuilder::Label(parent, name, layout, std::move(text), fontSize, kInk);
    Shrinkable(line, fontSize);
    return line;
}

EndPanelLook::LabelledButton EndPanelLook::Pressable(RectTransform* parent, const char* name,
                                                     const UiLayout& layout, const char* face,
                                                     std::string label, bool main) {
    LabelledButton made;
    made.button = UiBuilder::ImageButton(parent, name, layout, face);
    made.node = made.button->gameObject()->GetComponent<RectTransform>();
    // KeyShortcutButton is itself a UIButton, so one press component is added either way.
    if (main) {
        made.node->gameObject()->AddComponent<KeyShortcutButton>();
    } else {
        made.node->gameObject()->AddComponent<UIButton>();
    }
    Image* image = made.node->gameObject()->GetComponent<Image>();
    image->type = Image::Type::Sliced;
    image->border = {70.f, 60.f, 70.f, 60.f};
    image->spriteBorder = {0.3f, 0.4f, 0.3f, 0.4f};
    // Negative sizes on a stretched label are insets: the text area is 60 narrower and 50 lower
    // than the button.
    made.label = UiBuilder::Label(made.node, "Label", {A::Stretch, {-60.f, -50.f}, {0.f, 6.f}},
                                  std::move(label), 72.f, kWhite);
    Shrinkable(made.label, 72.f);
    made.label->outlineWidth = 5.f;
    made.label->outlineColor = kButtonOutline;
    return made;
}

Button* EndPanelLook::CloseCorner(RectTransform* card) {
    // The positive offset pushes the button out past the corner. It comes without a click
    // listener; the caller adds one.
    Button* close =
        UiBuilder::ImageButton(card, "Close", {A::TopRight, {150.f, 150.f}, {30.f, 30.f}}, "ui/panels/close");
    close->gameObject()->AddComponent<UIButton>();
    return close;
}

Text* EndPanelLook::CoinAmount(RectTransform* parent, const char* name, const UiLayout& layout,
                               float fontSize) {
    RectTransform* row = UiBuilder::Node(parent, name, layout);
    UiBuilder::Panel(row, "Coin",
                     {A::MiddleLeft, {fontSize * 1.3f, fontSize * 1.3f}, {fontSize * 0.65f, 0.f}}, "ui/coin")
        ->raycastTarget = false;
    // The label loses 1.5 font sizes of width and moves right by half of that: at size 100 it
    // starts 150 in and still ends at the row's right edge.
    Text* amount = UiBuilder::Label(
        row, "Amount", {A::Stretch, {-fontSize * 1.5f, 0.f}, {fontSize * 0.75f, 0.f}}, "0", fontSize, kInk);
    Shrinkable(amount, fontSize);
    return amount;
}

GameObject* EndPanelLook::MessageStrip(RectTransform* card, Text** text) {
    Image* strip =
        UiBuilder::Panel(card, "AdMessage", {A::BottomCenter, {820.f, 120.f}, {0.f, -80.f}}, "ui/toast");
    strip->type = Image::Type::Sliced;
    strip->border = {50.f, 50.f, 50.f, 50.f};
    strip->raycastTarget = false;
    *text =
        UiBuilder::Label(strip->rectTransform(), "Text", {A::Stretch, {-60.f, -20.f}, {}}, "", 52.f, kWhite);
    Shrinkable(*text, 52.f);
    // Returned hidden, so the caller shows strip and text together by activating this one object.
    strip->gameObject()->SetActive(false);
    return strip->gameObject();
}

}  // namespace gf
