// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/BoosterData.h"
#include "game/meta/EventProgressData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace gf {

// The player's saved state: progress, currencies, inventories and settings.
struct UserData {
    // Holds the values that make up one player's save, with the defaults a new record starts from.
    // Fields passes the members with their keys to a visitor, so reading and writing can share one
    // list. The accessors hand out references into the record, and whoever changes it has to save
    // it.
    static constexpr std::string_view kTypeName = "UserData";

    // Levels count from 1; UserDataClamp raises a lower loaded value to 1.
    int currentLevel = 1;
    int coinAmount = 2000;
    int heartAmount = 5;
    int starAmount = 0;
    bool hasUnlimitedHearts = false;
    // Unix seconds, with the duration below in seconds; UserDataClamp bounds both so that their
    // sum fits.
    int64_t unlimitedHeartStartTime = 0;
    int64_t unlimitedHeartDuration = 0;
    int maxHeartAmount = 5;
    int64_t firstHeartNotBeingFullUnixTime = 0;
    // Ten minutes by default; UserDataClamp keeps a loaded value at 1 or more.
    int heartRefillTimeInSeconds = 600;
    // Keyed by booster id. An entry holds a count and an unlimited period, stored as a start time
    // and a duration.
    std::map<int, BoosterData> BoosterAmounts;
    // Power-up id to the count held.
    std::map<int, int> PowerUpAmounts;
    bool isMusicOn = true;
    bool isSfxOn = true;
    bool isNotificationOn = true;
    bool isHintOn = true;
    bool isGuideShown = false;
    std::map<int, bool> guideShowns;
    int showAdChance = 0;
    int showAdTimes = 0;
    int showReviewCount = 0;
    int playAgainCount = 0;
    int skipLevelAnimTimes = 0;
    bool levelTapHintShown = false;
    bool JoinedEvent = false;
    // Empty by default, which stands for no progress record; GetEventProgressData fills it on
    // first use.
    std::optional<EventProgressData> eventProgress;

    // The progress record, created (start time = now, Unix seconds) when absent. Does not save.
    EventProgressData& GetEventProgressData();
    // Does not save.
    std::map<int, bool>& GetGuideShowns() { return guideShowns; }

    // A member without a line here is not visited and so would not be saved. The strings are the
    // stored keys: changing one cuts the link to values already saved under the old key.
    template <class V>
    void Fields(V& v) {
        v("currentLevel", currentLevel);
        v("coinAmount", coinAmount);
        v("heartAmount", heartAmount);
        v("starAmount", starAmount);
        v("hasUnlimitedHearts", hasUnlimitedHearts);
        v("unlimitedHeartStartTime", unlimitedHeartStartTime);
        v("unlimitedHeartDuration", unlimitedHeartDuration);
        v("maxHeartAmount", maxHeartAmount);
        v("firstHeartNotBeingFullUnixTime", firstHeartNotBeingFullUnixTime);
        v("heartRefillTimeInSeconds", heartRefillTimeInSeconds);
        v("BoosterAmounts", BoosterAmounts);
        v("PowerUpAmounts", PowerUpAmounts);
        v("isMusicOn", isMusicOn);
        v("isSfxOn", isSfxOn);
        v("isNotificationOn", isNotificationOn);
        v("isHintOn", isHintOn);
        v("isGuideShown", isGuideShown);
        v("guideShowns", guideShowns);
        v("showAdChance", showAdChance);
        v("showAdTimes", showAdTimes);
        v("showReviewCount", showReviewCount);
        v("playAgainCount", playAgainCount);
        v("skipLevelAnimTimes", skipLevelAnimTimes);
        v("levelTapHintShown", levelTapHintShown);
        v("JoinedEvent", JoinedEvent);
        v("eventProgress", eventProgress);
    }

    // Compares the members one by one, maps and optional included, so BoosterData and
    // EventProgressData need an equality operator too.
    bool operator==(const UserData&) const = default;
};

}  // namespace gf
