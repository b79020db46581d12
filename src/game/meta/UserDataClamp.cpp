// SPDX-License-Identifier: MIT
#include "game/meta/UserDataClamp.h"

#include "game/core/LogUtil.h"
#include "game/meta/ConfigLimits.h"

#include <algorithm>

namespace gf {
namespace {

// Pulls the numbers of a loaded save into fixed ranges, in place. Apply makes one Clamper for the
// file and passes it a field name, the field and its bounds, going through both inventory maps and
// the event progress if there is one. A value already in range is left alone and logs nothing. Map
// ids are not checked; they only label the log lines.
class Clamper {
public:
    explicit Clamper(const std::string& fileName) : _fileName(fileName) {}

    // The bounds are inclusive. T is deduced from the value and both bounds, so all three need the
    // same type; this is why the 64-bit fields pass int64_t{0} and not a plain 0.
    template <class T>
    void operator()(const std::string& field, T& value, T low, T high) const {
        if (value >= low && value <= high) return;
        const T clamped = std::clamp(value, low, high);
        LogUtil::LogError(_fileName + ": " + field + ": " + std::to_string(value) + " is out of range [" +
                          std::to_string(low) + ", " + std::to_string(high) + "]; using " +
                          std::to_string(clamped));
        value = clamped;
    }

private:
    // A reference, not a copy: the name has to outlive the Clamper. In Apply it is the caller's
    // string, which lasts for the whole call.
    const std::string& _fileName;
};

}  // namespace

void UserDataClamp::Apply(UserData& data, const std::string& fileName) {
    const Clamper clamp(fileName);
    clamp("currentLevel", data.currentLevel, 1, kMaxLevelCount);
    // Two amounts at the cap add up to 2,000,000,000, which still fits a 32-bit int.
    clamp("coinAmount", data.coinAmount, 0, kMaxAmount);
    clamp("maxHeartAmount", data.maxHeartAmount, 1, kMaxHearts);
    // Bounded by kMaxHearts and not by maxHeartAmount, so a save with 8 hearts and a maximum of 5
    // keeps its 8.
    clamp("heartAmount", data.heartAmount, 0, kMaxHearts);
    clamp("starAmount", data.starAmount, 0, kMaxAmount);
    // With this cap and the one on the duration, the largest sum is 32,503,680,000 + 3,153,600,000
    // = 35,657,280,000, far inside int64_t.
    clamp("unlimitedHeartStartTime", data.unlimitedHeartStartTime, int64_t{0}, kMaxUnixTime);
    clamp("unlimitedHeartDuration", data.unlimitedHeartDuration, int64_t{0}, kMaxDuration);
    clamp("firstHeartNotBeingFullUnixTime", data.firstHeartNotBeingFullUnixTime, int64_t{0}, kMaxUnixTime);
    clamp("heartRefillTimeInSeconds", data.heartRefillTimeInSeconds, 1, kMaxRefillSeconds);
    for (auto& [id, booster] : data.BoosterAmounts) {
        // The prefix ends in a dot, so booster 3 is logged as "BoosterAmounts[3].boosterAmount".
        const std::string field = "BoosterAmounts[" + std::to_string(id) + "].";
        clamp(field + "boosterAmount", booster.boosterAmount, 0, kMaxAmount);
        clamp(field + "unlimitedStartTime", booster.unlimitedStartTime, int64_t{0}, kMaxUnixTime);
        clamp(field + "unlimitedDuration", booster.unlimitedDuration, int64_t{0}, kMaxDuration);
    }
    for (auto& [id, amount] : data.PowerUpAmounts) {
        clamp("PowerUpAmounts[" + std::to_string(id) + "]", amount, 0, kMaxAmount);
    }
    clamp("showAdTimes", data.showAdTimes, 0, kMaxAmount);
    clamp("showReviewCount", data.showReviewCount, 0, kMaxAmount);
    clamp("playAgainCount", data.playAgainCount, 0, kMaxAmount);
    clamp("skipLevelAnimTimes", data.skipLevelAnimTimes, 0, kMaxAmount);
    // Tested directly because GetEventProgressData would create a record where the save has none.
    if (data.eventProgress) {
        EventProgressData& progress = *data.eventProgress;
        clamp("eventProgress.curStep", progress.curStep, 0, kMaxAmount);
        clamp("eventProgress.eventStartUnixTime", progress.eventStartUnixTime, int64_t{0}, kMaxUnixTime);
        clamp("eventProgress.eventProgressCount", progress.eventProgressCount, 0, kMaxAmount);
    }
}

}  // namespace gf
