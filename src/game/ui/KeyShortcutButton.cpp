// SPDX-License-Identifier: MIT
#include "game/ui/KeyShortcutButton.h"

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace gf {

// On each update, Return or Space runs the click response and then the button's listeners,
// provided the button is interactable and the event system, if there is one, is enabled.
void KeyShortcutButton::Update() {
    const Input* input = Input::Current();
    const EventSystem* ui = EventSystem::current();
    if (!input || !button() || !button()->IsInteractable() || (ui && !ui->isActiveAndEnabled())) return;
    if (!input->WasPressed(Key::Return) && !input->WasPressed(Key::Space)) return;
    DoOnClick();
    button()->onClick.Invoke();
}

}  // namespace gf
