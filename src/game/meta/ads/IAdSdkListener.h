// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/ads/AdInfo.h"
#include "game/meta/ads/AdKind.h"

#include <string>

namespace gf {

// The ad SDK's callbacks, delivered on the main thread; every one names its ad unit.
class IAdSdkListener {
public:
    virtual ~IAdSdkListener() = default;

    virtual void OnAdLoaded(AdKind kind, const std::string& adUnitId, const AdInfo& info) = 0;
    virtual void OnAdLoadFailed(AdKind kind, const std::string& adUnitId, const std::string& message) = 0;
    virtual void OnAdDisplayed(AdKind kind, const std::string& adUnitId, const AdInfo& info) = 0;
    virtual void OnAdDisplayFailed(AdKind kind, const std::string& adUnitId, const std::string& message,
                                   const AdInfo& info) = 0;
    virtual void OnAdClicked(AdKind kind, const std::string& adUnitId, const AdInfo& info) = 0;
    // The advert was closed.
    virtual void OnAdHidden(AdKind kind, const std::string& adUnitId, const AdInfo& info) = 0;
    virtual void OnAdRevenuePaid(AdKind kind, const std::string& adUnitId, const AdInfo& info) = 0;
    // Rewarded adverts only: watched to the end.
    virtual void OnRewardReceived(const std::string& adUnitId, const AdInfo& info) = 0;
};

}  // namespace gf
