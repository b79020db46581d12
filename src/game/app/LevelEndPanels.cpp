// SPDX-License-Identifier: MIT
#include "game/app/LevelEndPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/CanvasSafeArea.h"
#include "game/app/SceneController.h"
#include "game/core/EventManager.h"
#include "game/ui/GameBasePanel.h"
#include "game/ui/LevelCompletedPanel.h"
#include "game/ui/NoMovesLeftPanel.h"
#include "game/ui/TryAgainPanel.h"

namespace gf {
namespace {

using A = AnchorPreset;

// Builds the level-end pop-ups and opens them on bus events. Create first finds the scene's pop-up
// root or makes a canvas with a backdrop and a tagged safe area, then builds three panels under it
// and links the no-moves panel to the try-again panel and the toast. From then on the component
// only activates the no-moves or the level-completed panel when its event arrives.
GameObject* PopUpRoot() {
    if (GameObject* safeArea = SceneController::SafeArea()) return safeArea;
    Canvas* canvas = UiBuilder::CreateCanvas("GameCanvas", LevelEndPanels::kCanvasSortingOrder);
    RectTransform* root = canvas->gameObject()->GetComponent<RectTransform>();
    Image* backdrop =
        UiBuilder::Panel(root, "Backdrop", {A::Stretch, {}, {}}, "", {0.04f, 0.02f, 0.12f, 0.62f});
    backdrop->gameObject()->SetTag(GameBasePanel::kBackdropTag);
    // The dimming image starts switched off, so a freshly made canvas does not darken the scene
    // while no pop-up is open.
    backdrop->SetEnabled(false);
    RectTransform* safeArea = UiBuilder::Node(root, "SafeArea", {A::Stretch, {}, {}});
    // The tag marks this node as the pop-up root that SceneController::SafeArea() is asked for,
    // here and later by the toast.
    safeArea->gameObject()->SetTag(SceneController::kSafeAreaTag);
    safeArea->gameObject()->AddComponent<CanvasSafeArea>();
    return safeArea->gameObject();
}

}  // namespace

LevelEndPanels* LevelEndPanels::Create() {
    GameObject* safeArea = PopUpRoot();
    // The panel pointers are still null when the component is added and are filled in below; the
    // event handlers test them for that reason.
    auto* panels = GameObject::Create("LevelEndPanels")->AddComponent<LevelEndPanels>();
    panels->noMovesLeftPanel = NoMovesLeftPanel::Create(safeArea);
    panels->tryAgainPanel = TryAgainPanel::Create(safeArea);
    panels->levelCompletedPanel = LevelCompletedPanel::Create(safeArea);
    panels->noMovesLeftPanel->tryAgainPanel = panels->tryAgainPanel->gameObject();
    // Captures nothing and looks up the controller and the safe area when called, so it keeps no
    // pointer to either. With no controller the message is dropped.
    panels->noMovesLeftPanel->showToast = [](const std::string& message) {
        if (SceneController* flow = SceneController::Instance())
            flow->ShowToast(SceneController::SafeArea(), message, false);
    };
    return panels;
}

void LevelEndPanels::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnNoMovesLeft>(this, &LevelEndPanels::OnNoMovesLeft);
        bus->AddHandler<GameEvents::OnLevelCompleted>(this, &LevelEndPanels::OnLevelCompleted);
    }
}

void LevelEndPanels::OnDisable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnNoMovesLeft>(this, &LevelEndPanels::OnNoMovesLeft);
        bus->RemoveHandler<GameEvents::OnLevelCompleted>(this, &LevelEndPanels::OnLevelCompleted);
    }
}

void LevelEndPanels::OnNoMovesLeft() {
    if (noMovesLeftPanel) noMovesLeftPanel->gameObject()->SetActive(true);
}

void LevelEndPanels::OnLevelCompleted() {
    if (levelCompletedPanel) levelCompletedPanel->gameObject()->SetActive(true);
}

}  // namespace gf
