// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/Task.h"
#include "game/meta/ads/AdConfig.h"
#include "game/meta/ads/IAdSdk.h"
#include "game/meta/ads/IAdSdkListener.h"
#include "game/meta/ads/OwnedTasks.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gf {

// Called with the placement's name.
using AdEvent = std::function<void(const std::string& placement)>;

// The game's adverts by named placement over the ad SDK: keeps one advert of each kind loaded, retries
// failed loads with a growing pause, hands each callback to the screen that asked and reports advert
// events and revenue to analytics.
class AdManager : public IAdSdkListener {
public:
    static constexpr std::string_view kInterstitialPlacement = "common_int";
    static constexpr std::string_view kRewardedPlacement = "common_reward";
    // Labels a rewarded advert is shown for.
    static constexpr std::string_view kAddMovesLabel = "add_moves";
    static constexpr std::string_view kBuyItemLabel = "buy_item";
    static constexpr std::string_view kCoinDoubleLabel = "coin_double";

    // Start-up waits for the SDK before giving up on the first loads.
    static constexpr int kStartupWaits = 100;
    static constexpr int kStartupWaitMilliseconds = 200;
    static constexpr int kMaxRetryExponent = 6;

    // The process's manager, made on first use.
    static AdManager& Instance();

    AdManager() = default;
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // The SDK the placements run on; set before Init.
    void SetSdk(std::unique_ptr<IAdSdk> sdk);
    IAdSdk* sdk() const { return _sdk.get(); }
    // Drops the SDK, the pending waits and every callback (end of the run).
    void Shutdown();

    // InitAdSdk, then LoadAds. Once, before the first scene.
    void Init();
    // Reads the placements, starts the SDK.
    void InitAdSdk();
    // Waits for the SDK to start, then loads one advert of each kind.
    Task<void> LoadAds();
    bool IsInitialized() const { return _isInitialized; }

    // Asks for an advert for the placement; `onAdLoaded` (may be empty) hears when it has loaded.
    void LoadInterstitial(const std::string& placement, AdEvent onAdLoaded = {});
    void LoadRewardedAd(const std::string& placement, AdEvent onAdLoaded = {});
    // Shows the placement's interstitial when one is ready; otherwise nothing.
    void ShowIntAd(const std::string& placement);
    // Keeps `callback` for the placement's reward (replacing an older one) and shows the rewarded advert
    // when one is ready. The callback runs only when the advert was watched to the end.
    void ShowRewardedAd(const std::string& placement, const std::string& label, AdEvent callback);
    // Whether the placement's unit has an advert ready, by the unit's kind.
    bool IsAdLoaded(const std::string& placement) const;
    void ShowMediationDebugger();

    // The placement's first unit; an unknown placement logs an error and gives none.
    std::string getUnitIdFromPlacement(const std::string& placement) const;
    std::optional<AdUnit> getUnitFromPlacement(const std::string& placement) const;

    const AdConfig& adConfig() const { return _adConfig; }
    // Unix milliseconds when an advert was last closed; 0 until then.
    int64_t LashShowAdTime() const { return _lashShowAdTime; }
    int retryAttempt() const { return _retryAttempt; }
    int retryRewardedAttempt() const { return _retryRewardedAttempt; }

    // Seconds before the next load after `failures` failures in a row: 2, 4, 8, 16, 32, then 64.
    static int RetryDelaySeconds(int failures);
    // Revenue as analytics labels it: six decimals, a point ("0.001500").
    static std::string RevenueLabel(double revenue);

    // The SDK's callbacks.
    void OnAdLoaded(AdKind kind, const std::string& adUnitId, const AdInfo& info) override;
    void OnAdLoadFailed(AdKind kind, const std::string& adUnitId, const std::string& message) override;
    void OnAdDisplayed(AdKind kind, const std::string& adUnitId, const AdInfo& info) override;
    void OnAdDisplayFailed(AdKind kind, const std::string& adUnitId, const std::string& message,
                           const AdInfo& info) override;
    void OnAdClicked(AdKind kind, const std::string& adUnitId, const AdInfo& info) override;
    void OnAdHidden(AdKind kind, const std::string& adUnitId, const AdInfo& info) override;
    void OnAdRevenuePaid(AdKind kind, const std::string& adUnitId, const AdInfo& info) override;
    void OnRewardReceived(const std::string& adUnitId, const AdInfo& info) override;

private:
    void OnSdkInitialized(bool success);
    void RequestLoad(AdKind kind, const std::string& placement, AdEvent onAdLoaded);
    Task<void> RetryLoad(AdKind kind, std::string adUnitId, int seconds);
    void LoadUnit(AdKind kind, const std::string& adUnitId);
    int& RetryCounter(AdKind kind) {
        return kind == AdKind::Interstitial ? _retryAttempt : _retryRewardedAttempt;
    }
    // Logs "<format> ad <placement> <what>." and gives the placement.
    std::string Note(const std::string& adUnitId, const AdInfo& info, std::string_view what) const;
    static void Call(std::map<std::string, AdEvent>& callbacks, const std::string& placement);

    std::unique_ptr<IAdSdk> _sdk;
    AdConfig _adConfig;
    bool _isInitialized = false;
    int _retryAttempt = 0;
    int _retryRewardedAttempt = 0;
    int64_t _lashShowAdTime = 0;
    std::map<std::string, AdEvent> _adLoadCallbacks;
    std::map<std::string, AdEvent> _adShowCallbacks;
    Task<void> _loadAds;
    OwnedTasks _retries;
};

}  // namespace gf
