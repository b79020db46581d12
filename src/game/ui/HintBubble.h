// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace gf {

// The level's short text hints ("5moves_left", praise ...), shown by the level manager.
class HintBubble : public Component {
public:
    // The text key shown, empty while hidden. (Localised drawing arrives with the level screens.)
    std::string textKey;

    void Show(std::string key) { textKey = std::move(key); }
    void Hide() { textKey.clear(); }
    bool isShowing() const { return !textKey.empty(); }
};

}  // namespace gf
