// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/UIButton.h"

namespace gf {

// The level panel's start button: enters the current level while a heart is left, else offers hearts.
class PlayButton : public UIButton {
protected:
    void DoOnClick() override;
};

}  // namespace gf
