// SPDX-License-Identifier: MIT
#include "game/app/PlayButton.h"

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "game/app/SceneController.h"
#include "game/core/EventManager.h"
#include "game/meta/SaveManager.h"

namespace gf {

void PlayButton::Update() {
    const Input* input = Input::Current();
    if (!input || !button() || !button()->IsInteractable()) return;
    if (input->WasPressed(Key::Return) || input->WasPressed(Key::Space)) DoOnClick();
}

void PlayButton::DoOnClick() {
    UIButton::DoOnClick();
    const SaveManager* save = SaveManager::Instance();
    if (save && save->GetHeartAmount() >= 1) {
        if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnPlayButtonPressed>();
        return;
    }
    if (SceneController* flow = SceneController::Instance())
        flow->ShowBuyHeartPanel(SceneController::SafeArea());
}

}  // namespace gf
