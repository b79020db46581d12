// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/localization/Localization.h"

#include <string>

namespace gf {

// The level's short text hints ("5moves_left", praise ...), shown by the level manager.
class HintBubble : public Component {
public:
    // The text key shown, empty while hidden.
    std::string textKey;

    void Show(std::string key) { textKey = std::move(key); }
    void Hide() { textKey.clear(); }
    bool isShowing() const { return !textKey.empty(); }
    // What the player reads: the key's text in the chosen language.
    const std::string& text() const {
        static const std::string kHidden;
        return isShowing() ? Localization::Get(textKey) : kHidden;
    }
};

}  // namespace gf
