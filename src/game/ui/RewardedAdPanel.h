// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/Task.h"
#include "game/ui/GameBasePanel.h"

#include <functional>
#include <string>

namespace gf {

class Text;

// A level-end panel that can offer a rewarded advert: loads it on request, tells the player while it
// loads and when none came, and shows it once loaded. A load that finishes after the wait gave up is
// ignored.
class RewardedAdPanel : public GameBasePanel {
public:
    static constexpr int kLoadWaitSeconds = 6;

    // The message strip and its text.
    GameObject* toastContainer = nullptr;
    Text* toast = nullptr;

    bool loadingAd() const { return _loadingAd; }

protected:
    void OnDisable() override;

    // Loads a rewarded advert and shows it for `label`; `onRewarded` runs when it was watched to the end.
    void LoadAndShowRewardedAd(std::string label, std::function<void()> onRewarded);

private:
    Task<void> LoadingWait(int seconds);
    void OnAdLoaded(const std::string& label, std::function<void()> onRewarded);

    bool _loadingAd = false;
    Task<void> _loadingWait;
};

}  // namespace gf
