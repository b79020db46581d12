// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/UIButton.h"

namespace gf {

// The menu's start button: enters the current level while a heart is left, else offers hearts.
// Return and Space press it too.
class PlayButton : public UIButton {
protected:
    void Update() override;
    void DoOnClick() override;
};

}  // namespace gf
