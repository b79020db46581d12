// SPDX-License-Identifier: MIT
#include "game/app/HeartResourceBar.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "game/app/SceneController.h"
#include "game/core/EventManager.h"
#include "game/meta/SaveManager.h"

#include <string>

namespace gf {
namespace {

// Shows the hearts, the refill text and the add button from what SaveManager reports. Start, the
// heart event and the time update all go through the same Refresh, which keeps no state of its own
// between calls. A tap may open the panel for buying hearts.
constexpr const char* kInfinity = "\u221e";

void SetText(Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void HeartResourceBar::Start() { Refresh(); }

void HeartResourceBar::OnEnable() {
    UIButton::OnEnable();
    if (EventManager* bus = EventManager::Instance())
        bus->AddHandler<GameEvents::OnHeartAmountChanged>(this, &HeartResourceBar::Refresh);
}

void HeartResourceBar::OnDisable() {
    UIButton::OnDisable();
    if (EventManager* bus = EventManager::Instance())
        bus->RemoveHandler<GameEvents::OnHeartAmountChanged>(this, &HeartResourceBar::Refresh);
}

void HeartResourceBar::OnTimeUpdate(int64_t) { Refresh(); }

void HeartResourceBar::Refresh() {
    const SaveManager* save = SaveManager::Instance();
    if (!save) return;
    // Comes first and returns, since the code below would replace the infinity sign with the plain
    // count.
    if (save->HasUnlimitedHearts()) {
        SetText(_heartText, kInfinity);
        SetText(_heartRefillTimeText, save->GetUnlimitedHeartTime());
        if (addButton) addButton->SetActive(false);
        return;
    }
    // With 3 of 5 hearts the bar shows the remaining time and the add button; with 5 of 5 it shows
    // the "full" text and hides the button.
    const bool missing = save->GetHeartAmount() < save->GetMaxHeartAmount();
    // The bar only reads the refill stamp: the economy and its tick move it.
    SetText(_heartRefillTimeText, missing ? save->GetHeartRefillRemainingTime() : Localization::Get("full"));
    if (addButton) addButton->SetActive(missing);
    SetText(_heartText, std::to_string(save->GetHeartAmount()));
}

void HeartResourceBar::DoOnClick() {
    UIButton::DoOnClick();
    const SaveManager* save = SaveManager::Instance();
    SceneController* flow = SceneController::Instance();
    // The base click has already run by now, so a tap that stops here still counts as a button
    // press.
    if (!_isClickAble || !save || !flow || save->GetHeartAmount() >= save->GetMaxHeartAmount()) return;
    flow->ShowBuyHeartPanel(SceneController::SafeArea());
}

}  // namespace gf
