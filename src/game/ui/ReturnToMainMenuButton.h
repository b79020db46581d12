// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/UIButton.h"

namespace gf {

// Leaves the level for the menu; leaving this way fails the level, so it costs a heart.
class ReturnToMainMenuButton : public UIButton {
protected:
    void DoOnClick() override;
};

}  // namespace gf
