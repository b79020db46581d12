// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "game/ui/RewardedAdPanel.h"

namespace gf {

class Button;
class Image;
class RectTransform;
class Text;

// The level is won: shows the coins it earned, offers to double them by watching a rewarded advert (the
// offer wobbles until touched) and goes back to the menu, which pays them out. Opening it moves the
// save on to the next level.
class LevelCompletedPanel : public RewardedAdPanel {
public:
    static constexpr float kCountSeconds = 1.f;
    static constexpr float kDoubledSideOffset = 200.f;

    // Builds the panel, hidden, under `parent` (the pop-up root).
    static LevelCompletedPanel* Create(GameObject* parent);

    Text* levelText = nullptr;
    Text* coinText = nullptr;
    Button* _continueButton = nullptr;
    Button* _rewardButton = nullptr;
    Image* _doubleIcon = nullptr;
    // Holds the continue button; it takes the whole row once the reward is doubled.
    RectTransform* continueContainer = nullptr;
    RectTransform* starImageTransform = nullptr;

    bool shaking() const { return !_stopShake; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<void> ShakeRewardButton();
    Task<void> CountCoinsTo(int target);
    void StopShake();
    void OnRewardPressed();
    void OnRewarded();

    bool _stopShake = false;
    Tween _scalePunch;
    Tween _iconPunch;
    Task<void> _shake;
    Task<void> _count;
};

}  // namespace gf
