// SPDX-License-Identifier: MIT
#include "game/meta/ads/HouseAdNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tasks/Tasks.h"
#include "game/meta/ads/HouseAdCard.h"
#include "game/meta/ads/IAdSdkListener.h"

#include <cmath>

namespace gf {

// Plays the part of an ad SDK with timers and counters instead of a network. A load waits, then
// marks its unit ready or fails it by the settings, and reports to the listener. A show uses up
// the ready unit, puts up one card and turns the card's callbacks into listener calls. The failure
// and fill counters are shared by all units, so the order of requests decides which unit meets a
// forced failure.
HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings) : _settings(settings) {}

HouseAdNetwork::~HouseAdNetwork() {
    // After the engine's end the card went with every other object.
    if (!_card || !Engine::Current()) return;
    // Detaching comes first: the card's callbacks capture this network, and its destruction would
    // otherwise call back into an object that is gone.
    _card->Detach();
    GameObject::Destroy(_card->gameObject());
}

void HouseAdNetwork::InitializeSdk() { _tasks.Add(Start()); }

Task<void> HouseAdNetwork::Start() {
    co_await Tasks::Delay(_settings.startupDelayMs, {}, DelayTiming::Realtime);
    Trace(_settings.startupFails ? "start-up failed (as set)" : "started");
    if (_onInitialized) _onInitialized(!_settings.startupFails);
}

void HouseAdNetwork::Load(AdKind kind, const std::string& adUnitId) {
    Unit& unit = _units[{kind, adUnitId}];
    // A request made while one is pending joins it, and both are answered by a single report.
    if (unit.loading) return;
    unit.loading = true;
    Trace("load " + adUnitId);
    // An advert already there is reported again, so whoever asks now hears of it.
    _tasks.Add(FinishLoad(kind, adUnitId, unit.ready ? 0 : _settings.loadDelayMs));
}

// The unit id is taken by value because the routine outlives the call that started it, and the
// caller's string may be gone after the wait.
Task<void> HouseAdNetwork::FinishLoad(AdKind kind, std::string adUnitId, int delayMs) {
    co_await Tasks::Delay(delayMs, {}, DelayTiming::Realtime);
    Unit& unit = _units[{kind, adUnitId}];
    unit.loading = false;
    std::string failure;
    // Readiness is checked after the wait. A unit still holding an advert skips both counters, so
    // repeated requests do not use up forced failures or shift the fill pattern.
    if (!unit.ready) {
        // Forced failures come first and do not count as fillable loads. With 2 failures and a
        // rate of 0.5, loads 1 and 2 fail, load 3 gets no fill and load 4 succeeds.
        if (_loadsFailed < _settings.loadFailures) {
            ++_loadsFailed;
            failure = "network unreachable (house ads: forced load failure)";
        } else if (!NextLoadFills()) {
            failure = "no fill";
        }
    }
    // Both flags are final before the listener is called, so it may show the advert or request
    // another load from inside its callback.
    unit.ready = failure.empty();
    Trace("load " + adUnitId + (failure.empty() ? " done" : " failed: " + failure));
    if (!_listener) co_return;
    if (failure.empty()) {
        _listener->OnAdLoaded(kind, adUnitId, Describe(kind, adUnitId));
    } else {
        _listener->OnAdLoadFailed(kind, adUnitId, failure);
    }
}

bool HouseAdNetwork::NextLoadFills() {
    const int before = _fillableLoads++;
    // A load fills when the running total, rounded down, goes up. At a rate of 0.3, loads 4, 7 and
    // 10 fill. The small addend keeps a product such as 0.29 * 100, which lands just under 29,
    // from being rounded down to 28.
    const auto filled = [this](int loads) { return std::floor(loads * _settings.fillRate + 1e-9); };
    return filled(_fillableLoads) > filled(before);
}

bool HouseAdNetwork::IsReady(AdKind kind, const std::string& adUnitId) const {
    // Uses find so that a mere question does not add an entry to the map.
    const auto it = _units.find({kind, adUnitId});
    return it != _units.end() && it->second.ready;
}

void HouseAdNetwork::ShowInterstitial(const std::string& adUnitId) { Show(AdKind::Interstitial, adUnitId); }

void HouseAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Trace("rewarded advert for " + placement);
    Show(AdKind::Rewarded, adUnitId);
}

void HouseAdNetwork::Show(AdKind kind, const std::string& adUnitId) {
    const AdInfo info = Describe(kind, adUnitId);
    Unit& unit = _units[{kind, adUnitId}];
    std::string failure;
    // The order matters: a show refused for a missing advert or a card on screen uses up no forced
    // failure, and the second case leaves the unit ready. A forced display failure does consume
    // the advert.
    if (!unit.ready) {
        failure = "no advert loaded";
    } else if (_card) {
        failure = "another advert is on screen";
    } else if (_showsFailed < _settings.displayFailures) {
        ++_showsFailed;
        unit.ready = false;
        failure = "display failed (house ads: forced display failure)";
    }
    if (!failure.empty()) {
        Trace("show " + adUnitId + " failed: " + failure);
        if (_listener) _listener->OnAdDisplayFailed(kind, adUnitId, failure, info);
        return;
    }
    // One load pays for one show; the unit has to be loaded again afterwards.
    unit.ready = false;
    Trace("show " + adUnitId);
    HouseAdCard::Callbacks callbacks;
    // The id and info are copied since the card outlives this call, while the listener is read
    // when the event happens, so a replaced or cleared one is respected.
    callbacks.clicked = [this, kind, adUnitId, info] {
        if (_listener) _listener->OnAdClicked(kind, adUnitId, info);
    };
    if (kind == AdKind::Rewarded) {
        callbacks.watched = [this, adUnitId, info] {
            if (_listener) _listener->OnRewardReceived(adUnitId, info);
        };
    }
    callbacks.closed = [this, kind, adUnitId, info] {
        if (_listener) _listener->OnAdHidden(kind, adUnitId, info);
    };
    // Until this runs the pointer counts as an advert on screen, so a show requested from
    // OnAdHidden is still refused.
    callbacks.gone = [this] { _card = nullptr; };
    _card = HouseAdCard::Create(kind, _settings.countdownSeconds, std::move(callbacks));
    if (!_listener) return;
    // Reported after the card is stored, so the listener can already reach it through card().
    _listener->OnAdDisplayed(kind, adUnitId, info);
    _listener->OnAdRevenuePaid(kind, adUnitId, info);
}

AdInfo HouseAdNetwork::Describe(AdKind kind, const std::string& adUnitId) const {
    return {std::string(kind == AdKind::Interstitial ? kInterstitialFormat : kRewardedFormat),
            _settings.revenue, std::string(kNetworkName), adUnitId};
}

void HouseAdNetwork::ShowMediationDebugger() {
    // A single house network has nothing to mediate; the log lists what it holds instead.
    Log::Info("house ads: no mediation debugger; fill " + std::to_string(_settings.fillRate) + ", " +
              std::to_string(_units.size()) + " units");
    // Ready is tested first because a ready unit asked to load again has both flags set.
    for (const auto& [key, unit] : _units)
        Log::Info("house ads: " + key.second +
                  (unit.ready     ? " ready"
                   : unit.loading ? " loading"
                                  : " empty"));
}

void HouseAdNetwork::Trace(const std::string& what) const {
    if (_verbose) Log::Info("house ads: " + what);
}

}  // namespace gf
