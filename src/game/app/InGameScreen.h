// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

namespace gf {

class InGameUIManager;

// The in-game screen's template: the backdrop, the safe area with the top bar (moves, level, goals) and
// the bottom bar (the power-ups' row and the settings gear), the level's banner, and the settings' dimming
// with the gear's buttons above it.
class InGameScreen {
public:
    // Canvas units: the bars at rest cover this much of the safe area's top and of the screen's bottom.
    static constexpr float kTopBarHeight = 300.f;
    static constexpr float kBottomBarHeight = 140.f;
    static constexpr float kBarWidth = 1040.f;

    // Shares of the height of a `screen` the resting bars cover; `safeTopAnchor` is where the safe area
    // ends, as a share of the height from the bottom.
    static float TopBarShare(Vector2Int screen, float safeTopAnchor = 1.f);
    static float BottomBarShare(Vector2Int screen);

    // Builds the screen's canvas and returns its manager.
    static InGameUIManager* Create();
};

}  // namespace gf
