// SPDX-License-Identifier: MIT
#include "engine/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gf {

// Builds UI trees from code: a call creates an object or adds a component, fills in its main
// fields and returns it for further setup. CreateCanvas makes the root, along with an EventSystem
// when none is current; Node hangs a rectangle under a parent, and Panel, Label and ImageButton
// combine Node with the Add functions.
Canvas* UiBuilder::CreateCanvas(std::string name, int sortingOrder) {
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* object = GameObject::Create(std::move(name));
    object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// The preset also sets the pivot, so position moves the matching point: TopRight with (-20, -20)
// puts the top-right corner 20 units in from the parent's. On a stretched axis size is added to
// the parent's span, so 0 fills it.
RectTransform* UiBuilder::Node(GameObject* parent, std::string name, const UiLayout& layout) {
    auto* node = GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
    node->SetAnchorPreset(layout.anchor);
    node->sizeDelta = layout.size;
    node->anchoredPosition = layout.position;
    return node;
}

RectTransform* UiBuilder::Node(RectTransform* parent, std::string name, const UiLayout& layout) {
    return Node(parent->gameObject(), std::move(name), layout);
}

Image* UiBuilder::AddImage(RectTransform* node, std::string sprite, Color color) {
    auto* image = node->gameObject()->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
}

Text* UiBuilder::AddText(RectTransform* node, std::string text, float fontSize, Color color) {
    auto* label = node->gameObject()->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

Button* UiBuilder::AddButton(RectTransform* node, std::function<void()> onClick) {
    auto* button = node->gameObject()->AddComponent<Button>();
    // An empty function is not registered, so a button can be made first and given its listeners
    // later.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Image* UiBuilder::Panel(RectTransform* parent, std::string name, const UiLayout& layout, std::string sprite,
                        Color color) {
    return AddImage(Node(parent, std::move(name), layout), std::move(sprite), color);
}

Text* UiBuilder::Label(RectTransform* parent, std::string name, const UiLayout& layout, std::string text,
                       float fontSize, Color color) {
    Text* label = AddText(Node(parent, std::move(name), layout), std::move(text), fontSize, color);
    // Only Label clears this flag; text made through AddText directly keeps the component's
    // default.
    label->raycastTarget = false;
    return label;
}

Button* UiBuilder::ImageButton(RectTransform* parent, std::string name, const UiLayout& layout,
                               std::string sprite, std::function<void()> onClick) {
    // Image and button share one node, so the button's rectangle is the picture's. The image can
    // be reached through the returned button's object.
    RectTransform* node = Node(parent, std::move(name), layout);
    AddImage(node, std::move(sprite));
    return AddButton(node, std::move(onClick));
}

}  // namespace gf
