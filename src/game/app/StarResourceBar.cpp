// SPDX-License-Identifier: MIT
#include "game/app/StarResourceBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/SaveManager.h"

#include <string>

namespace gf {

// Shows the saved star count and keeps it current while enabled. Start fills the text once; after
// that each star event runs Refresh, which reads the amount from the save.
void StarResourceBar::Start() { Refresh(); }

void StarResourceBar::OnEnable() {
    UIButton::OnEnable();
    if (EventManager* bus = EventManager::Instance())
        bus->AddHandler<GameEvents::OnStarAmountChanged>(this, &StarResourceBar::Refresh);
}

void StarResourceBar::OnDisable() {
    UIButton::OnDisable();
    if (EventManager* bus = EventManager::Instance())
        bus->RemoveHandler<GameEvents::OnStarAmountChanged>(this, &StarResourceBar::Refresh);
}

void StarResourceBar::Refresh() {
    const SaveManager* save = SaveManager::Instance();
    if (save && _starAmountText) _starAmountText->text = std::to_string(save->GetStarAmount());
}

void StarResourceBar::DoOnClick() {
    LogUtil::Log("Clicked");
    // Left before the base click, so a bar that is not clickable skips the button's own click
    // handling too.
    if (!_isClickAble) return;
    UIButton::DoOnClick();
    if (starPanel) starPanel->SetActive(true);
}

}  // namespace gf
