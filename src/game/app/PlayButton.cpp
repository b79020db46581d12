// SPDX-License-Identifier: MIT
#include "game/app/PlayButton.h"

#include "game/app/LevelPanel.h"

namespace gf {

void PlayButton::DoOnClick() {
    UIButton::DoOnClick();
    LevelPanel::StartLevel();
}

}  // namespace gf
