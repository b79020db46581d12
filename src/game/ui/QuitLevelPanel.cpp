// SPDX-License-Identifier: MIT
#include "game/ui/QuitLevelPanel.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/ui/EndPanelLook.h"

namespace gf {

// Builds the confirm card and stores its two buttons on the panel, which OnEnable wires at each
// showing: the corner button just hides the panel, the quit button runs OnQuit. Quitting hides the
// panel, reports the level and broadcasts OnLevelFailed, so ending the level is left to the
// listeners of that event.
QuitLevelPanel* QuitLevelPanel::Create(GameObject* parent) {
    using A = AnchorPreset;
    using Look = EndPanelLook;
    RectTransform* root = Look::Root(parent, "QuitLevelPanel");
    auto* panel = root->gameObject()->AddComponent<QuitLevelPanel>();
    Text* title = nullptr;
    RectTransform* card = Look::Card(root, {900.f, 720.f}, &title);
    // Without a SaveManager the title keeps whatever text the card was built with.
    if (const SaveManager* save = SaveManager::Instance())
        title->text = Localization::Format("level", save->GetCurrentLevel());
    Text* question = Look::Line(card, "Question", {A::Stretch, {-140.f, -360.f}, {0.f, 60.f}},
                                Localization::Get("confirm_quit"), 66.f);
    question->wordWrapping = true;
    panel->_quitButton = Look::Pressable(card, "Quit", {A::BottomCenter, {520.f, 190.f}, {0.f, 110.f}},
                                         Look::kRed, Localization::Get("quit"))
                             .button;
    panel->_closePanelButton = Look::CloseCorner(card);
    return panel;
}

void QuitLevelPanel::OnEnable() {
    GameBasePanel::OnEnable();
    Wire(_quitButton, [this] { OnQuit(); });
    Wire(_closePanelButton, [this] { Hide(); });
}

void QuitLevelPanel::OnQuit() {
    Hide();
    // Read and reported before the broadcast, so nothing a listener does can alter the reported
    // level.
    if (const SaveManager* save = SaveManager::Instance())
        AnalyticsHelper::sendEvent("quit_level", save->CurrentLevel());
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnLevelFailed>();
}

}  // namespace gf
