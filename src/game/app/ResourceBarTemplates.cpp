// SPDX-License-Identifier: MIT
#include "game/app/ResourceBarTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/CoinResourceBar.h"
#include "game/app/HeartResourceBar.h"
#include "game/app/StarResourceBar.h"

#include <string>

namespace gf {
namespace {

using A = AnchorPreset;

constexpr Color kAmountColor{1.f, 1.f, 1.f, 1.f};
constexpr Color kAmountOutline{0.07f, 0.04f, 0.18f, 1.f};
// Slightly more than the pill's height of 104, so the icon stands out over its edge.
constexpr float kIconSide = 110.f;
constexpr float kBadgeSide = 76.f;

// What Bar hands back for the caller to link to its component. These are plain pointers into the
// node tree; the struct owns nothing.
struct BarParts {
    RectTransform* node;
    RectTransform* icon;
    Text* amount;
};

// The label fills its parent less the offsets: offsetMin pushes in the low edges, and a negative
// offsetMax the high ones. It starts empty, and its size may shrink to half of fontSize, so an
// amount of size 54 can go down to 27 to fit on its single line.
Text* AmountText(RectTransform* parent, const char* name, Vector2 offsetMin, Vector2 offsetMax,
                 float fontSize) {
    Text* text = UiBuilder::Label(parent, name, {A::Stretch, {}, {}}, "", fontSize, kAmountColor);
    text->rectTransform()->SetOffsets(offsetMin, offsetMax);
    text->outlineWidth = 3.f;
    text->outlineColor = kAmountOutline;
    text->enableAutoSizing = true;
    text->fontSizeMin = fontSize * 0.5f;
    text->fontSizeMax = fontSize;
    text->wordWrapping = false;
    return text;
}

// The pill takes the presses; the button goes on before the bar's component, which looks for it.
BarParts Bar(RectTransform* parent, const char* name, const UiLayout& layout, const char* icon,
             float amountRightInset) {
    RectTransform* node =
        UiBuilder::Node(parent, name, {layout.anchor, ResourceBarTemplates::kSize, layout.position});
    Image* back = UiBuilder::AddImage(node, "ui/bar_back");
    back->type = Image::Type::Sliced;
    // The fixed edges take 2 x 50 units across and 2 x 47 down, so in a 280 x 104 pill only the
    // middle 180 x 10 stretches.
    back->border = {50.f, 47.f, 50.f, 47.f};
    back->spriteBorder = {0.19f, 0.45f, 0.19f, 0.45f};
    UiBuilder::AddButton(node);
    Image* iconImage =
        UiBuilder::Panel(node, "Icon", {A::MiddleLeft, {kIconSide, kIconSide}, {-40.f, 0.f}}, icon);
    // The icon takes no presses, so one that lands on it over the pill goes through to the pill.
    iconImage->raycastTarget = false;
    Text* amount = AmountText(node, "Amount", {78.f, 8.f}, {-amountRightInset, -8.f}, 54.f);
    return {node, iconImage->rectTransform(), amount};
}

}  // namespace

CoinResourceBar* ResourceBarTemplates::Coin(RectTransform* parent, const UiLayout& layout) {
    const BarParts parts = Bar(parent, "CoinBar", layout, "ui/coin", 24.f);
    auto* bar = parts.node->gameObject()->AddComponent<CoinResourceBar>();
    // Parts are linked only after AddComponent returns, so code that runs while the component is
    // being added can't count on them.
    bar->_coinText = parts.amount;
    bar->coinIconPosition = parts.icon;
    return bar;
}

HeartResourceBar* ResourceBarTemplates::Heart(RectTransform* parent, const UiLayout& layout) {
    // The inset is the badge's 76 units plus its 8-unit gap, 84 in all, which keeps the time clear
    // of the badge and leaves the text 280 - 78 - 84 = 118 units.
    const BarParts parts = Bar(parent, "HeartBar", layout, "ui/heart", kBadgeSide + 8.f);
    // The count sits on the heart; the pill shows the time to the next one.
    Text* count = AmountText(parts.icon, "Count", {14.f, 18.f}, {-14.f, -10.f}, 50.f);
    auto* bar = parts.node->gameObject()->AddComponent<HeartResourceBar>();
    bar->_heartText = count;
    bar->_heartRefillTimeText = parts.amount;
    Image* badge = UiBuilder::Panel(parts.node, "Add",
                                    {A::MiddleRight, {kBadgeSide, kBadgeSide}, {-8.f, 0.f}}, "ui/plus_badge");
    badge->raycastTarget = false;
    bar->addButton = badge->gameObject();
    return bar;
}

StarResourceBar* ResourceBarTemplates::Star(RectTransform* parent, const UiLayout& layout) {
    const BarParts parts = Bar(parent, "StarBar", layout, "ui/star", 24.f);
    auto* bar = parts.node->gameObject()->AddComponent<StarResourceBar>();
    bar->_starAmountText = parts.amount;
    bar->starIconPosition = parts.icon;
    return bar;
}

}  // namespace gf
