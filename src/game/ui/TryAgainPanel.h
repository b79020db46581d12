// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/GameBasePanel.h"

#include <vector>

namespace gf {

class Button;
class Image;
class Text;

// After giving up: the goals that were missed and a free restart while the level's chances last; once
// they are used up the button quits and the level fails (which costs a heart).
class TryAgainPanel : public GameBasePanel {
public:
    static constexpr int kGoalSlots = 4;
    static constexpr float kGoalSpacing = 190.f;

    // Builds the panel, hidden, under `parent` (the pop-up root).
    static TryAgainPanel* Create(GameObject* parent);

    Text* levelText = nullptr;
    Text* retryChance = nullptr;
    // One icon per goal slot, shown for the level's goals in order.
    std::vector<Image*> goalsFailedToCollect;
    Button* playButton = nullptr;
    Text* playButtonText = nullptr;
    int tryAgainCount = 0;
    int maxRetryCount = 2;

protected:
    void OnEnable() override;

private:
    void ShowGoals();
    void OnPlay();
};

}  // namespace gf
