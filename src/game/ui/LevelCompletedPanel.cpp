// SPDX-License-Identifier: MIT
#include "game/ui/LevelCompletedPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/tasks/Tasks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/meta/ads/AdManager.h"
#include "game/ui/EndPanelLook.h"

#include <algorithm>
#include <string>

namespace gf {

// Builds the win panel and runs it through each showing. Create wires up the nodes while the root
// is hidden; OnEnable fills in the level and reward, moves the save on and starts the wobble of
// the double offer. Pressing that offer stops the wobble and loads an advert, whose reward doubles
// the coins, counts the number up and leaves the continue button alone in its row. OnDisable stops
// the wobble and the count before the base class cleans up.
LevelCompletedPanel* LevelCompletedPanel::Create(GameObject* parent) {
    using A = AnchorPreset;
    using Look = EndPanelLook;
    RectTransform* root = Look::Root(parent, "LevelCompletedPanel");
    auto* panel = root->gameObject()->AddComponent<LevelCompletedPanel>();
    Text* title = nullptr;
    RectTransform* card = Look::Card(root, {920.f, 1100.f}, &title);
    title->text = Localization::Get("level_complete");
    panel->levelText = Look::Line(card, "Level", {A::TopCenter, {800.f, 120.f}, {0.f, -150.f}}, "", 84.f);
    panel->starImageTransform = UiBuilder::Node(card, "Stars", {A::TopCenter, {600.f, 220.f}, {0.f, -290.f}});
    // star runs -1, 0, 1, giving x = -200, 0, 200; the middle star is larger and sits 30 higher
    // than its neighbours.
    for (int star = -1; star <= 1; ++star) {
        const float size = star == 0 ? 220.f : 170.f;
        UiBuilder::Panel(panel->starImageTransform, "Star",
                         {A::Center, {size, size}, {star * 200.f, star == 0 ? 20.f : -10.f}}, "ui/star")
            ->raycastTarget = false;
    }
    panel->coinText = Look::CoinAmount(card, "Reward", {A::TopCenter, {420.f, 140.f}, {0.f, -560.f}}, 100.f);
    RectTransform* row = UiBuilder::Node(card, "Buttons", {A::BottomCenter, {820.f, 220.f}, {0.f, 140.f}});
    Look::LabelledButton next = Look::Pressable(row, "Continue", {A::MiddleLeft, {390.f, 210.f}, {}},
                                                Look::kGreen, Localization::Get("next"), true);
    panel->_continueButton = next.button;
    panel->continueContainer = next.node;
    Look::LabelledButton reward = Look::Pressable(row, "Double", {A::MiddleRight, {390.f, 210.f}, {}},
                                                  Look::kOrange, Localization::Get("double_reward"));
    panel->_rewardButton = reward.button;
    // The wide left inset of 110 keeps the text clear of the icon on that side.
    reward.label->rectTransform()->SetOffsets({110.f, 25.f}, {-30.f, -15.f});
    panel->_doubleIcon = UiBuilder::Panel(reward.node, "DoubleIcon",
                                          {A::MiddleLeft, {130.f, 130.f}, {-10.f, 8.f}}, "ui/panels/double");
    panel->_doubleIcon->raycastTarget = false;
    panel->toastContainer = Look::MessageStrip(card, &panel->toast);
    return panel;
}

void LevelCompletedPanel::OnEnable() {
    RewardedAdPanel::OnEnable();
    _continueButton->gameObject()->SetActive(true);
    // Continue stays disabled when there is no save manager, since there is then no reward or
    // level to go on from.
    _continueButton->interactable = false;
    if (SaveManager* save = SaveManager::Instance()) {
        // Level and reward are read before the index goes up, so the text names the level just
        // won.
        levelText->text = Localization::Format("level", save->GetLevelIndex());
        coinText->text = std::to_string(save->GetCoinReward());
        _continueButton->interactable = true;
        // Happens on every enable, so showing the panel twice for one win would skip a level.
        save->IncreaseLevelIndex();
        save->HasNewLevel();  // the next level's record, for the menu and the next game scene
    }
    Wire(_continueButton, [] {
        if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnReturnToMainMenu>();
    });
    _stopShake = false;
    _shake = ShakeRewardButton().BindTo(this);
    Wire(_rewardButton, [this] { OnRewardPressed(); });
}

void LevelCompletedPanel::OnDisable() {
    StopShake();
    _count = {};
    RewardedAdPanel::OnDisable();
    LogUtil::Log("Level Complete Panel disabled");
}

void LevelCompletedPanel::StopShake() {
    // The flag ends the loop at its next check; the tweens and the task handle are dropped here so
    // that the wobble stops at once.
    _stopShake = true;
    _scalePunch.Kill();
    _iconPunch.Kill();
    _shake = {};
}

Task<void> LevelCompletedPanel::ShakeRewardButton() {
    while (!_stopShake) {
        _scalePunch = Tweens::PunchScale(_rewardButton->transform(), {0.1f, 0.1f, 0.f}, 1.f, 1, 0.f)
                          .SetUpdate(UpdateMode::Fixed);
        _iconPunch =
            Tweens::PunchRotation(_doubleIcon->transform(), -90.f, 0.5f, 1, 0.f).SetUpdate(UpdateMode::Fixed);
        // Waits for the slower of the two, the 1 s scale punch, then rests 200 ms: one wobble
        // about every 1.2 s.
        co_await Tasks::WhenAll(Tasks::WaitForTween(_scalePunch), Tasks::WaitForTween(_iconPunch));
        co_await Tasks::Delay(200);
    }
}

void LevelCompletedPanel::OnRewardPressed() {
    // Comes before the loading check, so any press ends the wobble; it starts again only at the
    // next showing.
    StopShake();
    // A press while an advert is loading must not ask for a second one.
    if (loadingAd()) return;
    AnalyticsHelper::sendEvent("add_coin_load_ad", "");
    LoadAndShowRewardedAd(std::string(AdManager::kCoinDoubleLabel), [this] { OnRewarded(); });
}

void LevelCompletedPanel::OnRewarded() {
    AnalyticsHelper::sendEvent("add_coin_ad_shown", "");
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    // Adjusting the reward by its own amount doubles it: 25 becomes 50. The count below then reads
    // the new total as its target.
    save->AdjustCoinReward(save->GetCoinReward());
    _count = CountCoinsTo(save->GetCoinReward()).BindTo(this);
    _rewardButton->gameObject()->SetActive(false);
    // Alone in its row, the continue button spans it but for a margin on each side.
    RectTransform* row = continueContainer;
    // The bottom and top edges are worked out from the pivot so that the button keeps its height
    // while its sides move.
    const float bottom = row->anchoredPosition.y - row->sizeDelta.y * row->pivot.y;
    const float top = bottom + row->sizeDelta.y;
    // Both sides are measured from the row's left edge: in an 820 wide row the button runs from
    // 200 to 620.
    row->SetOffsets({kDoubledSideOffset, bottom}, {ParentWidth(row) - kDoubledSideOffset, top});
}

// Each step starts from the number on screen, not from the first one, so the count closes in
// faster than a straight line. From 25 to 50, a step at t = 0.5 shows 37, and one at t = 0.6 then
// shows 44.
Task<void> LevelCompletedPanel::CountCoinsTo(int target) {
    float elapsed = 0.f;
    while (elapsed < kCountSeconds) {
        co_await Tasks::NextFixedStep();
        elapsed += Time::fixedDeltaTime();
        const float t = std::clamp(elapsed / kCountSeconds, 0.f, 1.f);
        // The label is the running state, so it must hold a plain integer; std::stoi throws on
        // other text.
        const int shown = std::stoi(coinText->text);
        coinText->text = std::to_string(static_cast<int>(shown + (target - shown) * t));
    }
    coinText->text = std::to_string(target);
}

}  // namespace gf
