// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/ads/AdKind.h"

#include <functional>
#include <string>

namespace gf {

class IAdSdkListener;

// The ad-mediation SDK the placements run on (a platform component): the house network on the
// desktop and in tests, a mediation SDK on the phone. Everything is by ad unit id.
class IAdSdk {
public:
    virtual ~IAdSdk() = default;

    // Told once, on the main thread, whether start-up succeeded.
    virtual void SetInitializedCallback(std::function<void(bool success)> callback) = 0;
    virtual void InitializeSdk() = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    // Where the advert callbacks go; null drops them.
    virtual void SetListener(IAdSdkListener* listener) = 0;

    virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    // `placement` is the label the advert is shown for ("add_moves").
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace gf
