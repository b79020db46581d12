// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/UiLayout.h"

#include <string>

namespace gf {

class Button;
class GameObject;
class RectTransform;
class Text;

// The shared look of the level-end panels: a framed card under a ribbon title, chunky labelled buttons
// and a message strip, so the four templates only say what goes where.
class EndPanelLook {
public:
    static constexpr const char* kGreen = "ui/play_button";
    static constexpr const char* kOrange = "ui/panels/button_orange";
    static constexpr const char* kRed = "ui/panels/button_red";

    struct LabelledButton {
        RectTransform* node = nullptr;
        Button* button = nullptr;
        Text* label = nullptr;
    };

    // A full-screen node under `parent`, hidden, that swallows presses meant for what lies below.
    static RectTransform* Root(GameObject* parent, const char* name);
    // The framed card in the middle of `root`, with `title` on a ribbon over its top edge.
    static RectTransform* Card(RectTransform* root, Vector2 size, Text** title);
    // A centred line of dark text that shrinks to fit.
    static Text* Line(RectTransform* parent, const char* name, const UiLayout& layout, std::string text,
                      float fontSize);
    // A button with the game's press feel and a white outlined label; the panel's main one also answers
    // Return and Space.
    static LabelledButton Pressable(RectTransform* parent, const char* name, const UiLayout& layout,
                                    const char* face, std::string label, bool main = false);
    // A round close button on the card's top-right corner.
    static Button* CloseCorner(RectTransform* card);
    // A coin icon with an amount beside it.
    static Text* CoinAmount(RectTransform* parent, const char* name, const UiLayout& layout, float fontSize);
    // The hidden message strip at the card's foot; `text` gets its line.
    static GameObject* MessageStrip(RectTransform* card, Text** text);
};

}  // namespace gf
