// SPDX-License-Identifier: MIT
#include "game/meta/ads/InterstitialRule.h"

#include "engine/core/Time.h"
#include "game/meta/SaveManager.h"
#include "game/meta/ads/AdManager.h"

#include <string>

namespace gf {

// Decides from plain values whether a menu visit shows an interstitial, and RunAtMenu gathers
// those values and acts on the outcome. The visit counter in the user data links one visit to the
// next. With an interval of 3, a counter of 3 is due: if blocked it stays 3, if shown it becomes
// 4.
InterstitialRule::Outcome InterstitialRule::Decide(const Inputs& in) {
    if (in.secondsSinceStart < kMinSecondsSinceStart || !in.showAdBetweenLevel) return Outcome::Nothing;
    // An interval of 0 counts only a counter of 0.
    const bool due = in.showAdInterval == 0 ? in.showAdChance == 0 : in.showAdChance % in.showAdInterval == 0;
    // Visits below the start level still count, even when due.
    if (in.currentLevel < in.showAdStartLevel || !due) return Outcome::Count;
    if (in.millisecondsSinceLastAd < kMinMillisecondsSinceLastAd || !in.adLoaded) return Outcome::Nothing;
    return Outcome::Show;
}

bool InterstitialRule::RunAtMenu(SaveManager& save, AdManager& ads) {
    const GameData& config = save.GetGameData();
    const std::string placement(AdManager::kInterstitialPlacement);
    UserData& user = save.userData();
    Inputs in;
    in.secondsSinceStart = Time::realtimeSinceStartup();
    in.showAdBetweenLevel = config.ShowAdBetweenLevel;
    in.currentLevel = save.GetCurrentLevel();
    in.showAdStartLevel = config.ShowAdStartLevel;
    in.showAdInterval = config.ShowAdInterval;
    in.showAdChance = user.showAdChance;
    in.millisecondsSinceLastAd = Time::UnixMilliseconds() - ads.LashShowAdTime();
    // Not asked while adverts are off: without placements the question logs an error.
    in.adLoaded = in.showAdBetweenLevel && ads.IsAdLoaded(placement);
    const Outcome outcome = Decide(in);
    if (outcome == Outcome::Nothing) return false;
    // Raised for both remaining outcomes, after the decision has used the old value.
    user.showAdChance += 1;
    if (outcome == Outcome::Show) ads.ShowIntAd(placement);
    return outcome == Outcome::Show;
}

}  // namespace gf
