// SPDX-License-Identifier: MIT
#include "game/meta/ads/AdManager.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tasks/Tasks.h"
#include "game/core/LogUtil.h"
#include "game/core/MyApp.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <utility>

namespace gf {
namespace {

// Runs adverts by placement name on top of an SDK that knows only unit ids. Init reads the
// placements and starts the SDK, LoadAds waits for `_isInitialized` and requests the first
// adverts, and from then on the SDK's callbacks drive the cycle: a failed load is retried after a
// pause, and a closed advert is replaced by a new load. Callbacks from screens wait in two maps
// keyed by placement, and each event's unit id is translated back to a placement to find them.
// SetSdk must come before Init.
constexpr int kShowTimesReported = 5;

#if defined(__ANDROID__)
constexpr std::string_view kAdPlatform = "android";
#else
// Every build that is not for Android reports this value.
constexpr std::string_view kAdPlatform = "ios";
#endif

}  // namespace

AdManager& AdManager::Instance() {
    static AdManager instance;
    return instance;
}

AdManager::~AdManager() { Shutdown(); }

void AdManager::SetSdk(std::unique_ptr<IAdSdk> sdk) {
    // The old SDK is detached before it is destroyed, and the flag below is cleared so that
    // LoadAds waits for the new one.
    if (_sdk) _sdk->SetListener(nullptr);
    _sdk = std::move(sdk);
    _isInitialized = false;
}

// The waiting tasks go first because they use this manager and its SDK when they resume. Calling
// it again is harmless, as the destructor does after an explicit shutdown.
void AdManager::Shutdown() {
    _loadAds = {};
    _retries.Clear();
    _adLoadCallbacks.clear();
    _adShowCallbacks.clear();
    if (_sdk) _sdk->SetListener(nullptr);
    _sdk.reset();
    _isInitialized = false;
}

void AdManager::Init() {
    InitAdSdk();
    _loadAds = LoadAds();
}

void AdManager::InitAdSdk() {
    _adConfig = AdConfig::LoadResource();
    if (!_sdk) {
        LogUtil::LogError("ad manager: no ad sdk; no adverts");
        return;
    }
    // Registered before InitializeSdk, so a result reported during the start itself is not missed.
    _sdk->SetInitializedCallback([this](bool success) { OnSdkInitialized(success); });
    _sdk->SetVerboseLogging(MyApp::DebugMode);
    _sdk->InitializeSdk();
}

void AdManager::OnSdkInitialized(bool success) {
    if (!success) {
        LogUtil::LogError("ad sdk failed to initialize.");
        return;
    }
    _isInitialized = true;
    LogUtil::Log("ad sdk initialized.");
    // Advert events are heard only after a successful start.
    if (_sdk) _sdk->SetListener(this);
}

Task<void> AdManager::LoadAds() {
    // At most 100 waits of 200 ms, 20 seconds in all, ending early once OnSdkInitialized sets the
    // flag. Without an SDK the flag stays false, so the full wait passes and the timeout is
    // logged.
    for (int wait = 0; wait < kStartupWaits && !_isInitialized; ++wait)
        co_await Tasks::Delay(kStartupWaitMilliseconds, {}, DelayTiming::Realtime);
    if (!_isInitialized) {
        LogUtil::LogError("ad manager initialized timeout.");
        co_return;
    }
    LoadInterstitial(std::string(kInterstitialPlacement));
    LoadRewardedAd(std::string(kRewardedPlacement));
}

void AdManager::LoadInterstitial(const std::string& placement, AdEvent onAdLoaded) {
    RequestLoad(AdKind::Interstitial, placement, std::move(onAdLoaded));
}

void AdManager::LoadRewardedAd(const std::string& placement, AdEvent onAdLoaded) {
    RequestLoad(AdKind::Rewarded, placement, std::move(onAdLoaded));
}

void AdManager::RequestLoad(AdKind kind, const std::string& placement, AdEvent onAdLoaded) {
    // Sent before the checks, so requests for unknown or disabled placements are counted too.
    AnalyticsHelper::sendEvent("ad_load_request", placement);
    const AdPlacement* found = _adConfig.FindPlacement(placement);
    if (!found) {
        LogUtil::LogError("placement " + placement + " not exists!");
        return;
    }
    if (!found->CanLoad()) {
        Log::Warning("placement " + placement + " disabled!");
        return;
    }
    // Stored before the load starts, so an advert that is ready at once still finds its callback.
    // A newer request replaces a waiting callback, even with an empty one.
    _adLoadCallbacks[placement] = std::move(onAdLoaded);
    LoadUnit(kind, found->FirstUnit()->ad_id);
}

// Goes straight to the SDK without touching the callbacks or checking the placement, which is why
// retries and reloads use it.
void AdManager::LoadUnit(AdKind kind, const std::string& adUnitId) {
    if (_sdk) _sdk->Load(kind, adUnitId);
}

void AdManager::ShowIntAd(const std::string& placement) {
    const std::string unitId = getUnitIdFromPlacement(placement);
    if (unitId.empty() || !_sdk || !_sdk->IsReady(AdKind::Interstitial, unitId)) return;
    _sdk->ShowInterstitial(unitId);
}

void AdManager::ShowRewardedAd(const std::string& placement, const std::string& label, AdEvent callback) {
    // Kept before the ready check, so it stays registered even if nothing is shown, until a
    // reward, a newer callback or Shutdown removes it.
    _adShowCallbacks[placement] = std::move(callback);
    const std::string unitId = getUnitIdFromPlacement(placement);
    if (unitId.empty() || !_sdk || !_sdk->IsReady(AdKind::Rewarded, unitId)) return;
    _sdk->ShowRewardedAd(unitId, label);
}

bool AdManager::IsAdLoaded(const std::string& placement) const {
    const std::optional<AdUnit> unit = getUnitFromPlacement(placement);
    if (!unit || !_sdk) return false;
    // The kind comes from the unit, not the placement's name; whatever is not an interstitial is
    // asked for as rewarded.
    return _sdk->IsReady(unit->IsInterstitial() ? AdKind::Interstitial : AdKind::Rewarded, unit->ad_id);
}

void AdManager::ShowMediationDebugger() {
    if (_sdk) _sdk->ShowMediationDebugger();
}

std::string AdManager::getUnitIdFromPlacement(const std::string& placement) const {
    const std::optional<AdUnit> unit = getUnitFromPlacement(placement);
    return unit ? unit->ad_id : std::string();
}

std::optional<AdUnit> AdManager::getUnitFromPlacement(const std::string& placement) const {
    const AdPlacement* found = _adConfig.FindPlacement(placement);
    if (!found) {
        LogUtil::LogError("placement " + placement + " not exists!");
        return std::nullopt;
    }
    // A known placement without units gives none without logging, unlike an unknown name.
    if (!found->FirstUnit()) return std::nullopt;
    return *found->FirstUnit();
}

// Doubles with each failure: 1 gives 2 s, 3 gives 8 s, and 6 or more stay at 64 s. The clamp also
// keeps the shift count valid for any argument.
int AdManager::RetryDelaySeconds(int failures) { return 1 << std::clamp(failures, 0, kMaxRetryExponent); }

std::string AdManager::RevenueLabel(double revenue) {
    // fmt ignores the locale unless asked, so the separator is always a point.
    return fmt::format("{:.6f}", revenue);
}

// A unit id missing from the configuration gives an empty placement, which the callers pass on as
// it is.
std::string AdManager::Note(const std::string& adUnitId, const AdInfo& info, std::string_view what) const {
    std::string placement = _adConfig.getPlacement(adUnitId);
    LogUtil::Log(info.format + " ad " + placement + " " + std::string(what) + ".");
    return placement;
}

void AdManager::Call(std::map<std::string, AdEvent>& callbacks, const std::string& placement) {
    const auto it = callbacks.find(placement);
    if (it == callbacks.end()) return;
    // Taken out first: the callback may register the next one.
    AdEvent callback = std::move(it->second);
    callbacks.erase(it);
    // Loads requested without a callback store an empty function, and calling one would throw.
    if (callback) callback(placement);
}

void AdManager::OnAdLoaded(AdKind kind, const std::string& adUnitId, const AdInfo& info) {
    const std::string placement = Note(adUnitId, info, "loaded");
    AnalyticsHelper::sendEvent("ad_loaded", placement);
    // One counter serves all placements of a kind, so any successful load brings the next pause
    // back to 2 s.
    RetryCounter(kind) = 0;
    Call(_adLoadCallbacks, placement);
}

void AdManager::OnAdLoadFailed(AdKind kind, const std::string& adUnitId, const std::string& message) {
    const std::string placement = _adConfig.getPlacement(adUnitId);
    const char* what = kind == AdKind::Interstitial ? "load int ad " : "load rewarded ad ";
    LogUtil::LogError(what + placement + " failed:" + message);
    AnalyticsHelper::sendEvent("ad_load_failed", placement);
    // Incremented before use, so the first failure waits 2 s, not 1. The load callback stays in
    // its map and runs when a retry succeeds.
    const int failures = ++RetryCounter(kind);
    _retries.Add(RetryLoad(kind, adUnitId, RetryDelaySeconds(failures)));
}

// The unit id is taken by value because the coroutine outlives the SDK's callback, and a reference
// could dangle by the time the delay ends.
Task<void> AdManager::RetryLoad(AdKind kind, std::string adUnitId, int seconds) {
    co_await Tasks::Delay(seconds * 1000, {}, DelayTiming::Realtime);
    LoadUnit(kind, adUnitId);
}

void AdManager::OnAdDisplayed(AdKind, const std::string& adUnitId, const AdInfo& info) {
    Note(adUnitId, info, "show");
}

void AdManager::OnAdDisplayFailed(AdKind kind, const std::string& adUnitId, const std::string& message,
                                  const AdInfo&) {
    LogUtil::Log("ad " + adUnitId + " display failed:" + message);
    // Reloads at once, without the pause or the failure counter that failed loads use.
    LoadUnit(kind, adUnitId);
}

void AdManager::OnAdClicked(AdKind, const std::string& adUnitId, const AdInfo& info) {
    AnalyticsHelper::sendEvent("ad_clicked", Note(adUnitId, info, "clicked"));
}

void AdManager::OnAdHidden(AdKind kind, const std::string& adUnitId, const AdInfo& info) {
    AnalyticsHelper::sendEvent("ad_closed", Note(adUnitId, info, "closed"));
    _lashShowAdTime = Time::UnixMilliseconds();
    // Showing used up the advert, so the same unit is loaded again for the next request.
    LoadUnit(kind, adUnitId);
}

void AdManager::OnRewardReceived(const std::string& adUnitId, const AdInfo& info) {
    const std::string placement = Note(adUnitId, info, "rewarded");
    AnalyticsHelper::sendEvent("ad_rewarded", placement);
    // The only place a reward callback runs; closing the advert does not trigger it. Call removes
    // it first, so one registration pays at most once.
    Call(_adShowCallbacks, placement);
}

void AdManager::OnAdRevenuePaid(AdKind, const std::string& adUnitId, const AdInfo& info) {
    Note(adUnitId, info, "impression");
    AnalyticsHelper::sendEvent("ad_impression", RevenueLabel(info.revenue),
                               {{"value", info.revenue},
                                {"currency", std::string("USD")},
                                {"ad_format", info.format},
                                {"ad_source", info.networkName},
                                {"ad_unit_name", info.adUnitId},
                                {"ad_platform", std::string(kAdPlatform)}});
    SaveManager* save = SaveManager::Instance();
    // Without a save manager the revenue is still reported, but the impression is not counted.
    if (!save) return;
    save->IncreaseShowAdTimes();
    // Equality rather than "at least" keeps the event from repeating on later impressions once the
    // count has passed 5.
    if (save->userData().showAdTimes == kShowTimesReported) AnalyticsHelper::sendEvent("ad_show5", "");
}

}  // namespace gf
