// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <string>

namespace gf {

class LevelGoals;

// Where the new-user guide points, in board cells; the guide lays it out in pixels itself.
struct GuideRequest {
    std::string hintText;
    Vector2Int boardSize;  // cells
    Vector2 cellSize;      // world units
    Vector2Int lowerLeft;  // the highlighted rectangle's corner cells, inclusive
    Vector2Int upperRight;
    // The hand's drag: from this cell towards `direction`; none when `hasDrag` is false.
    bool hasDrag = false;
    Vector2Int dragStart;
    std::string direction;
};

// The screens a level drives while it plays: the app builds them, the level manager only asks.
class ILevelScreens {
public:
    virtual ~ILevelScreens() = default;
    // The level's bars with the moves and a counter per goal (in `goals.GoalOrder`), slid in; finishes when
    // they rest. From then on `goals.GoalUIPositions` holds where the counters are, where goal flights land.
    virtual Task<void> ShowLevelBars(LevelGoals& goals, int moveCount) = 0;
    // The completion banner; `onClose` runs when it has gone, at once when it is skipped.
    virtual void ShowCompletion(std::function<void()> onClose) = 0;
    // Cuts the banner short when it is showing.
    virtual void SkipCompletion() = 0;
    // The out-of-moves fade; `onClose` runs when it has gone.
    virtual void ShowNoMovesFade(std::function<void()> onClose) = 0;
    // The full-screen catcher of a tap that skips the completion sequence.
    virtual void ShowSkipCatcher(std::function<void()> onTap) = 0;
    virtual void HideSkipCatcher() = 0;
    // The new-user guide; `onClose` runs once when the player closes it or it is closed.
    virtual void ShowGuide(const GuideRequest& request, std::function<void()> onClose) = 0;
    // Closes the guide when it is showing.
    virtual void CloseGuide() = 0;
    // The hint bubble with the localised text of `textKey`.
    virtual void ShowHint(const std::string& textKey) = 0;
    virtual void HideHint() = 0;
};

}  // namespace gf
