// SPDX-License-Identifier: MIT
#include "game/ui/TryAgainPanel.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/ui/EndPanelLook.h"

#include <algorithm>

namespace gf {

// Offers a retry or a quit through one button. Create builds the card with a fixed set of goal
// icons; OnEnable fills it at each showing from the SaveManager and copies the saved
// playAgainCount into tryAgainCount. OnPlay decides by that copy, so the button does what its
// label says. A retry raises the saved count, while a quit sets it back to 0 and fails the level.
TryAgainPanel* TryAgainPanel::Create(GameObject* parent) {
    using A = AnchorPreset;
    using Look = EndPanelLook;
    RectTransform* root = Look::Root(parent, "TryAgainPanel");
    auto* panel = root->gameObject()->AddComponent<TryAgainPanel>();
    RectTransform* card = Look::Card(root, {920.f, 1000.f}, &panel->levelText);
    Look::Line(card, "Failed", {A::TopCenter, {800.f, 120.f}, {0.f, -160.f}},
               Localization::Get("level_failed"), 80.f);
    Look::Line(card, "Missed", {A::TopCenter, {800.f, 80.f}, {0.f, -290.f}},
               Localization::Get("missed_goals"), 54.f);
    RectTransform* goals = UiBuilder::Node(card, "Goals", {A::TopCenter, {760.f, 180.f}, {0.f, -390.f}});
    for (int slot = 0; slot < kGoalSlots; ++slot) {
        Image* icon = UiBuilder::Panel(goals, "Goal", {A::Center, {160.f, 160.f}, {}}, "");
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        panel->goalsFailedToCollect.push_back(icon);
    }
    panel->retryChance =
        Look::Line(card, "Chances", {A::BottomCenter, {800.f, 90.f}, {0.f, 330.f}}, "", 60.f);
    Look::LabelledButton play = Look::Pressable(card, "Play", {A::BottomCenter, {560.f, 200.f}, {0.f, 110.f}},
                                                Look::kGreen, "", true);
    panel->playButton = play.button;
    panel->playButtonText = play.label;
    return panel;
}

void TryAgainPanel::OnEnable() {
    GameBasePanel::OnEnable();
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    levelText->text = Localization::Format("level", save->GetCurrentLevel());
    ShowGoals();
    tryAgainCount = save->userData().playAgainCount;
    // With maxRetryCount 2, counts 0 and 1 read "retry" with 2 and 1 chances left, and count 2
    // reads "quit" with 0.
    playButtonText->text = Localization::Get(tryAgainCount >= maxRetryCount ? "quit" : "retry");
    retryChance->text = Localization::Format("chance_left", maxRetryCount - tryAgainCount);
    Wire(playButton, [this] { OnPlay(); });
}

void TryAgainPanel::ShowGoals() {
    const std::vector<int>& goals = SaveManager::Instance()->GetCurrentLevelGoalIds();
    const ObjectPool* pool = ObjectPool::Instance();
    // Goals beyond the built icons are not shown. Three goals sit at x = -190, 0 and 190, two at
    // -95 and 95.
    const size_t shown = std::min(goals.size(), goalsFailedToCollect.size());
    for (size_t slot = 0; slot < goalsFailedToCollect.size(); ++slot) {
        Image* icon = goalsFailedToCollect[slot];
        icon->gameObject()->SetActive(slot < shown);
        // With no goals every slot leaves here, which keeps the unsigned shown - 1 below from
        // wrapping around.
        if (slot >= shown) continue;
        if (pool) icon->sprite = pool->GetItemSprite(goals[slot]);
        // The shown icons sit as a centred row.
        icon->rectTransform()->anchoredPosition.x =
            (static_cast<float>(slot) - static_cast<float>(shown - 1) / 2.f) * kGoalSpacing;
    }
}

void TryAgainPanel::OnPlay() {
    SaveManager* save = SaveManager::Instance();
    EventManager* bus = EventManager::Instance();
    // Both are checked up front, so a chance is not used up without its restart event, nor the
    // count cleared without the failure event.
    if (!save || !bus) return;
    if (tryAgainCount < maxRetryCount) {
        AnalyticsHelper::sendEvent("level_restart", save->CurrentLevel());
        bus->Broadcast<GameEvents::OnLevelRestart>();
        // Counted in the saved data and written at once, so the next showing of the panel reads
        // the new count. After the broadcast this branch uses the local save and none of the
        // panel's members.
        ++save->userData().playAgainCount;
        save->SaveUserData();
        return;
    }
    // Cleared and saved before the broadcast, so listeners to the failure already find the full
    // chances restored.
    save->userData().playAgainCount = 0;
    save->SaveUserData();
    bus->Broadcast<GameEvents::OnLevelFailed>();
}

}  // namespace gf
