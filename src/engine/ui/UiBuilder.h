// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/UiLayout.h"

#include <functional>
#include <string>

namespace gf {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;

// Short calls for building screens in code: a node under a parent with its layout, and the graphics
// and button on it, so that a panel's template function reads like the panel.
class UiBuilder {
public:
    // A canvas object at the scene's root (an event system comes with the first one).
    static Canvas* CreateCanvas(std::string name, int sortingOrder = 0);
    static RectTransform* Node(GameObject* parent, std::string name, const UiLayout& layout);
    static RectTransform* Node(RectTransform* parent, std::string name, const UiLayout& layout);

    // An image on `node`: a sprite, or without one a rectangle of `color`.
    static Image* AddImage(RectTransform* node, std::string sprite, Color color = {});
    static Text* AddText(RectTransform* node, std::string text, float fontSize, Color color = {});
    // A button on `node`; `onClick` may be empty.
    static Button* AddButton(RectTransform* node, std::function<void()> onClick = {});

    // A node with an image.
    static Image* Panel(RectTransform* parent, std::string name, const UiLayout& layout, std::string sprite,
                        Color color = {});
    // A node with a text that does not take presses.
    static Text* Label(RectTransform* parent, std::string name, const UiLayout& layout, std::string text,
                       float fontSize, Color color = {});
    // A node with an image and a button.
    static Button* ImageButton(RectTransform* parent, std::string name, const UiLayout& layout,
                               std::string sprite, std::function<void()> onClick = {});
};

}  // namespace gf
