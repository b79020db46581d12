// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

class LevelCompletedPanel;
class NoMovesLeftPanel;
class TryAgainPanel;

// The game scene's level-end pop-ups: builds them hidden under the scene's pop-up root and opens the
// no-moves panel when the level runs out of moves and the level-completed panel when it is won.
class LevelEndPanels : public Component {
public:
    // Sorting order of the canvas made when the scene has no pop-up root yet.
    static constexpr int kCanvasSortingOrder = 50;

    // Builds the panels under the node tagged "SafeArea" (a canvas with one and a dimming backdrop when
    // the scene has none).
    static LevelEndPanels* Create();

    NoMovesLeftPanel* noMovesLeftPanel = nullptr;
    TryAgainPanel* tryAgainPanel = nullptr;
    LevelCompletedPanel* levelCompletedPanel = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNoMovesLeft();
    void OnLevelCompleted();
};

}  // namespace gf
