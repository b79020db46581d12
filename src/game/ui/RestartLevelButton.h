// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/UIButton.h"

namespace gf {

// Plays the current level again; a restart costs no heart.
class RestartLevelButton : public UIButton {
protected:
    void DoOnClick() override;
};

}  // namespace gf
