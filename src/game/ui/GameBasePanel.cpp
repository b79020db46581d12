// SPDX-License-Identifier: MIT
#include "game/ui/GameBasePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"

namespace gf {

// Ties the board lock, the backdrop and the click listeners to the panel's active state. Enabling
// locks and dims, disabling undoes both, so Hide only has to deactivate the object. Subclasses
// call the base OnEnable and OnDisable and add their listeners through Wire on each showing.
void GameBasePanel::Hide() { gameObject()->SetActive(false); }

void GameBasePanel::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnBoardLock>();
    SetBackdrop(true);
}

void GameBasePanel::OnDisable() {
    // Without this, a panel shown twice would answer one click twice.
    for (auto& [button, id] : _wiring) button->onClick.RemoveListener(id);
    _wiring.clear();
    SetBackdrop(false);
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnBoardUnlock>();
}

void GameBasePanel::Wire(Button* button, std::function<void()> onClick) {
    _wiring.emplace_back(button, button->onClick.AddListener(std::move(onClick)));
}

void GameBasePanel::SetBackdrop(bool shown) {
    // Does nothing when the engine, the tagged node or its image is absent.
    Engine* engine = Engine::Current();
    GameObject* backdrop = engine ? engine->FindWithTag(kBackdropTag) : nullptr;
    if (Image* image = backdrop ? backdrop->GetComponent<Image>() : nullptr) image->SetEnabled(shown);
}

// Gives 0 without a parent box. When the box's anchors meet, sizeDelta is its width; when it
// stretches, only the laid-out rect tells.
float GameBasePanel::ParentWidth(const RectTransform* node) {
    const Transform* parent = node->transform()->parent();
    const RectTransform* box = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!box) return 0.f;
    // A box of fixed size is known before its first layout.
    return box->anchorMin.x == box->anchorMax.x ? box->sizeDelta.x : box->rect().width;
}

void GameBasePanel::CentreHorizontally(RectTransform* container) {
    // A 400 wide container in an 820 wide parent lands at x = 210.
    container->anchoredPosition.x = (ParentWidth(container) - container->sizeDelta.x) / 2.f;
}

}  // namespace gf
