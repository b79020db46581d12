// SPDX-License-Identifier: MIT
#include "game/ui/RewardedAdPanel.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/Text.h"
#include "game/core/LogUtil.h"
#include "game/meta/ads/AdManager.h"

#include <utility>

namespace gf {

// Starts an advert load and a timed wait side by side, with _loadingAd marking the request as
// open. OnAdLoaded closes the request and shows the advert; LoadingWait closes it when no advert
// came in time. Hiding the panel closes it too and puts the message strip away.
void RewardedAdPanel::OnDisable() {
    _loadingAd = false;
    _loadingWait = {};
    if (toastContainer) toastContainer->SetActive(false);
    GameBasePanel::OnDisable();
}

void RewardedAdPanel::LoadAndShowRewardedAd(std::string label, std::function<void()> onRewarded) {
    _loadingAd = true;
    // Kept in a member so that OnAdLoaded and OnDisable can drop the wait midway.
    _loadingWait = LoadingWait(kLoadWaitSeconds).BindTo(this);
    // The advert may answer after the scene that asked has gone.
    const Handle<RewardedAdPanel> self(this);
    AdManager::Instance().LoadRewardedAd(
        std::string(AdManager::kRewardedPlacement),
        [self, label = std::move(label), onRewarded = std::move(onRewarded)](const std::string&) {
            if (RewardedAdPanel* panel = self.Get()) panel->OnAdLoaded(label, onRewarded);
        });
}

void RewardedAdPanel::OnAdLoaded(const std::string& label, std::function<void()> onRewarded) {
    if (!_loadingAd) return;  // the wait gave up, or the panel was hidden
    if (toastContainer) toastContainer->SetActive(false);
    _loadingAd = false;
    _loadingWait = {};
    const Handle<RewardedAdPanel> self(this);
    AdManager::Instance().ShowRewardedAd(std::string(AdManager::kRewardedPlacement), label,
                                         [self, onRewarded = std::move(onRewarded)](const std::string&) {
                                             // No reward is run if the panel is gone by the time
                                             // the advert ends.
                                             if (self.Get()) onRewarded();
                                         });
}

Task<void> RewardedAdPanel::LoadingWait(int seconds) {
    // An advert that loads within the first second brings up no message.
    co_await Tasks::Delay(1000);
    if (!_loadingAd) co_return;
    if (toast) toast->text = Localization::Get("load_ad");
    if (toastContainer) toastContainer->SetActive(true);
    // One second has already passed: for 6 seconds, (6 - 1) * 1000 = 5000 ms remain.
    co_await Tasks::Delay((seconds - 1) * 1000);
    if (toast) toast->text = Localization::Get("load_ad_failed");
    // The request stays open while the failure text is up, so an advert still counts until 1 + 5 +
    // 1.5 = 7.5 seconds.
    co_await Tasks::Delay(1500);
    if (toastContainer) toastContainer->SetActive(false);
    LogUtil::Log("rewarded ad load timeout");
    _loadingAd = false;
}

}  // namespace gf
