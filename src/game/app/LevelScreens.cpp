// SPDX-License-Identifier: MIT
#include "game/app/LevelScreens.h"

#include "engine/core/GameObject.h"
#include "game/app/InGameUIManager.h"
#include "game/board/LevelGoals.h"
#include "game/turn/LevelManager.h"
#include "game/ui/GuideMask.h"
#include "game/ui/HintBubble.h"
#include "game/ui/LevelCompAnim.h"
#include "game/ui/LevelCompFade.h"
#include "game/ui/TapSkipPanel.h"

#include <utility>
#include <vector>

namespace gf {

// Passes the level's requests for screens on to panels that live as separate scene objects. Attach
// creates the panels, keeps pointers to them and registers itself with the level; the other
// methods use those pointers unchecked, so it has to run first. Only inGameUI is left for others
// to set, and without it the level bars are skipped. Where a request carries a callback, it is
// stored before the panel is shown, replacing the one from the previous request.
LevelScreens* LevelScreens::Attach(LevelManager& level) {
    auto* screens = GameObject::Create("LevelScreens")->AddComponent<LevelScreens>();
    screens->compAnim = GameObject::Create("LevelCompAnim")->AddComponent<LevelCompAnim>();
    screens->noMoveFade = GameObject::Create("LevelCompFade")->AddComponent<LevelCompFade>();
    GameObject* tap = GameObject::Create("TapSkipPanel");
    screens->tapSkipPanel = tap->AddComponent<TapSkipPanel>();
    // Starts switched off, so it catches no taps until ShowSkipCatcher turns it on.
    tap->SetActive(false);
    screens->hintMessage = GameObject::Create("HintMessage")->AddComponent<HintBubble>();
    screens->guideMask = GameObject::Create("GuideMask")->AddComponent<GuideMask>();
    level.screens = screens;
    return screens;
}

// Pairs each goal's id with what remains of it, in GoalOrder, so the bars receive them in that
// order. The in-game screen also keeps a pointer to the goals, which therefore must outlive its
// use of them.
Task<void> LevelScreens::ShowLevelBars(LevelGoals& goals, int moveCount) {
    if (!inGameUI) co_return;
    std::vector<std::pair<int, int>> counts;
    for (int id : goals.GoalOrder) counts.emplace_back(id, goals.RemainingGoal(id));
    inGameUI->levelGoals = &goals;
    co_await inGameUI->HandleGoalAndPowerUpUI(std::move(counts), moveCount);
}

void LevelScreens::ShowCompletion(std::function<void()> onClose) {
    compAnim->onClose = std::move(onClose);
    compAnim->Show();
}

// Does nothing unless the completion animation is running, so a skip that comes too early or too
// late is harmless.
void LevelScreens::SkipCompletion() {
    if (compAnim->isShowing()) compAnim->Skip();
}

void LevelScreens::ShowNoMovesFade(std::function<void()> onClose) {
    noMoveFade->onClose = std::move(onClose);
    noMoveFade->Show();
}

void LevelScreens::ShowSkipCatcher(std::function<void()> onTap) {
    tapSkipPanel->onTap = std::move(onTap);
    tapSkipPanel->gameObject()->SetActive(true);
}

void LevelScreens::HideSkipCatcher() { tapSkipPanel->gameObject()->SetActive(false); }

void LevelScreens::ShowGuide(const GuideRequest& request, std::function<void()> onClose) {
    guideMask->onClose = std::move(onClose);
    guideMask->Show(request);
}

void LevelScreens::CloseGuide() { guideMask->Close(); }

void LevelScreens::ShowHint(const std::string& textKey) { hintMessage->Show(textKey); }

void LevelScreens::HideHint() { hintMessage->Hide(); }

}  // namespace gf
