// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "game/turn/ILevelScreens.h"

namespace gf {

class GuideMask;
class HintBubble;
class InGameUIManager;
class LevelCompAnim;
class LevelCompFade;
class LevelManager;
class TapSkipPanel;

// The game scene's level screens over their panels; the panels are scene objects of their own, and this
// component only points at them.
class LevelScreens : public Component, public ILevelScreens {
public:
    // Creates the panels in the scene and hands the screens to `level`.
    static LevelScreens* Attach(LevelManager& level);

    LevelCompAnim* compAnim = nullptr;
    LevelCompFade* noMoveFade = nullptr;
    TapSkipPanel* tapSkipPanel = nullptr;
    HintBubble* hintMessage = nullptr;
    GuideMask* guideMask = nullptr;
    // The in-game screen with the bars; none in a scene without it.
    InGameUIManager* inGameUI = nullptr;

    Task<void> ShowLevelBars(LevelGoals& goals, int moveCount) override;
    void ShowCompletion(std::function<void()> onClose) override;
    void SkipCompletion() override;
    void ShowNoMovesFade(std::function<void()> onClose) override;
    void ShowSkipCatcher(std::function<void()> onTap) override;
    void HideSkipCatcher() override;
    void ShowGuide(const GuideRequest& request, std::function<void()> onClose) override;
    void CloseGuide() override;
    void ShowHint(const std::string& textKey) override;
    void HideHint() override;
};

}  // namespace gf
