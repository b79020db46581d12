// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/Task.h"
#include "game/meta/ads/AdInfo.h"
#include "game/meta/ads/HouseAdSettings.h"
#include "game/meta/ads/IAdSdk.h"
#include "game/meta/ads/OwnedTasks.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace gf {

class HouseAdCard;

// The ad network of the desktop build and the tests: it "loads" after a delay, shows the game's own
// advert card and fires every callback a mediation SDK fires. Its settings decide fill, delays and
// failures, so every path of the placements can be reached on purpose. Fill follows the rate evenly
// (no randomness), so a run is the same every time.
class HouseAdNetwork : public IAdSdk {
public:
    static constexpr std::string_view kNetworkName = "Gleamfall House";
    static constexpr std::string_view kInterstitialFormat = "INTER";
    static constexpr std::string_view kRewardedFormat = "REWARDED";

    explicit HouseAdNetwork(HouseAdSettings settings = {});
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void SetInitializedCallback(std::function<void(bool success)> callback) override {
        _onInitialized = std::move(callback);
    }
    void InitializeSdk() override;
    void SetVerboseLogging(bool enabled) override { _verbose = enabled; }
    void SetListener(IAdSdkListener* listener) override { _listener = listener; }

    void Load(AdKind kind, const std::string& adUnitId) override;
    bool IsReady(AdKind kind, const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;
    void ShowMediationDebugger() override;

    const HouseAdSettings& settings() const { return _settings; }
    bool verboseLogging() const { return _verbose; }
    // The advert on screen, or null.
    HouseAdCard* card() const { return _card; }

private:
    using UnitKey = std::pair<AdKind, std::string>;
    struct Unit {
        bool loading = false;
        bool ready = false;
    };

    Task<void> Start();
    Task<void> FinishLoad(AdKind kind, std::string adUnitId, int delayMs);
    // Whether the next load that may fill gets an advert: the rate spread evenly over the loads.
    bool NextLoadFills();
    void Show(AdKind kind, const std::string& adUnitId);
    AdInfo Describe(AdKind kind, const std::string& adUnitId) const;
    void Trace(const std::string& what) const;

    HouseAdSettings _settings;
    std::function<void(bool)> _onInitialized;
    IAdSdkListener* _listener = nullptr;
    bool _verbose = false;
    std::map<UnitKey, Unit> _units;
    int _loadsFailed = 0;
    int _fillableLoads = 0;
    int _showsFailed = 0;
    HouseAdCard* _card = nullptr;
    OwnedTasks _tasks;
};

}  // namespace gf
