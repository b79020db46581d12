// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/UIButton.h"

namespace gf {

// A panel's main button that Return and Space press too (the desktop build), while the UI takes input.
class KeyShortcutButton : public UIButton {
protected:
    void Update() override;
};

}  // namespace gf
