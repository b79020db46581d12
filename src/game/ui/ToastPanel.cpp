// SPDX-License-Identifier: MIT
#include "game/ui/ToastPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace gf {

// Builds the strip as a sliced image with a text child stretched inside it, and returns it with an
// empty message for the caller to fill. Image and text both ignore raycasts.
GameObject* ToastPanel::Create(GameObject* parent) {
    RectTransform* toast =
        UiBuilder::Node(parent, "Toast", {AnchorPreset::BottomCenter, {900.f, 170.f}, {0.f, 300.f}});
    Image* back = UiBuilder::AddImage(toast, "ui/toast");
    back->type = Image::Type::Sliced;
    back->border = {80.f, 80.f, 80.f, 80.f};
    back->spriteBorder = {0.25f, 0.45f, 0.25f, 0.45f};
    back->raycastTarget = false;

    // Inset within the strip: 900 - 100 = 800 wide and 170 - 40 = 130 high.
    RectTransform* line = UiBuilder::Node(toast, "Message", {AnchorPreset::Stretch, {-100.f, -40.f}, {}});
    Text* message = UiBuilder::AddText(line, "", 48.f, {1.f, 1.f, 1.f, 1.f});
    // A long message may shrink from 48 down to 28.
    message->enableAutoSizing = true;
    message->fontSizeMin = 28.f;
    message->fontSizeMax = 48.f;
    message->raycastTarget = false;
    return toast->gameObject();
}

}  // namespace gf
