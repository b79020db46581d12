// SPDX-License-Identifier: MIT
#include "game/meta/Wallet.h"

#include "engine/core/Time.h"
#include "game/board/ItemIds.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/TimeFormat.h"

#include <algorithm>
#include <set>
#include <utility>

namespace gf {

namespace {

// Keeps the player's balances in the record `_userData`: an adjusting method changes the record,
// broadcasts the matching event, then saves. Level earnings wait in `_coinRewarded`, outside the
// record, until ClaimCoinReward pays them in. An unlimited booster period is a flag, a start time
// and a duration, opened by AddTimeToUnlimitedBooster, counted down by OnTimeUpdate and set
// against the clock by CatchUpUnlimitedBoosters. The helper here clears the three together, so an
// ended period leaves no time behind.
void EndUnlimitedPeriod(BoosterData& booster) {
    booster.isUnlimited = false;
    booster.unlimitedStartTime = 0;
    booster.unlimitedDuration = 0;
}

}  // namespace

// Once set, the lists replace the configuration's ids even when they are empty.
void Wallet::SetIdsToInitialize(std::vector<int> boosterIds, std::vector<int> powerUpIds) {
    _boosterIdsToInitialize = std::move(boosterIds);
    _powerUpIdsToInitialize = std::move(powerUpIds);
}

void Wallet::FillNewInventories(const GameData& gameData) {
    std::vector<int> boosterIds;
    std::vector<int> powerUpIds;
    if (_boosterIdsToInitialize) {
        boosterIds = *_boosterIdsToInitialize;
        powerUpIds = _powerUpIdsToInitialize.value_or(std::vector<int>{});
    } else {
        // The set merges both tables, so an id with a start amount and an unlock level is filled
        // once.
        std::set<int> ids;
        for (const auto& [id, amount] : gameData.initAmount) ids.insert(id);
        for (const auto& [id, level] : gameData.unlockLevel) ids.insert(id);
        for (int id : ids) (ItemIds::IsPowerUp(id) ? powerUpIds : boosterIds).push_back(id);
    }
    const auto initial = [&gameData](int id) {
        const auto it = gameData.initAmount.find(id);
        // An id known only by its unlock level starts with 1, while a configured amount of 0 stays
        // 0.
        return it == gameData.initAmount.end() ? 1 : it->second;
    };
    // Entries already present are overwritten, unlimited periods included, so this must run only
    // on a new record.
    for (int id : boosterIds) _userData.BoosterAmounts[id] = BoosterData{initial(id), false, 0, 0};
    for (int id : powerUpIds) _userData.PowerUpAmounts[id] = initial(id);
}

void Wallet::AdjustCoinAmount(int amount) {
    if (amount == 0) return;
    _userData.coinAmount += amount;
    // The label is the new balance, then the change: 100 coins plus 50 sends "150_50", and
    // spending 30 of them sends "120_-30".
    AnalyticsHelper::sendEvent("coin_changed",
                               std::to_string(_userData.coinAmount) + "_" + std::to_string(amount));
    Broadcast<GameEvents::OnCoinAmountChanged>();
    SaveUserData();
}

void Wallet::ClaimCoinReward() {
    // With no reward pending this is a zero adjustment, which returns before any event, broadcast
    // or save.
    AdjustCoinAmount(_coinRewarded);
    _coinRewarded = 0;
}

void Wallet::AdjustHeartAmount(int amount) {
    // The floor absorbs an excess loss: 1 heart minus 2 gives 0. There is no upper limit here;
    // callers compare with the maximum themselves.
    _userData.heartAmount = std::max(0, _userData.heartAmount + amount);
    _userData.firstHeartNotBeingFullUnixTime = Time::UnixSeconds();
    Broadcast<GameEvents::OnHeartAmountChanged>();
    SaveUserData();
}

void Wallet::ExchangeCoinToHeart(int count, int costCoin) {
    // Both conditions are checked before anything is spent, because the two adjustments below each
    // save on their own and neither can refuse.
    if (_userData.coinAmount < costCoin || _userData.heartAmount >= _userData.maxHeartAmount) return;
    AdjustCoinAmount(-costCoin);
    AdjustHeartAmount(count);
}

std::string Wallet::GetUnlimitedHeartTime() const {
    return TimeFormat::TimeOfDay(_userData.unlimitedHeartDuration);
}

int64_t Wallet::GetHeartRefillRemainingSeconds() const {
    // With a period of 1800 s begun at 1000, the time 1600 leaves 1200 s. From 2800 on the result
    // is the full 1800 again, so a screen never shows zero or a negative time.
    const int64_t remaining =
        _userData.firstHeartNotBeingFullUnixTime + _userData.heartRefillTimeInSeconds - Time::UnixSeconds();
    return remaining > 0 ? remaining : _userData.heartRefillTimeInSeconds;
}

std::string Wallet::GetHeartRefillRemainingTime() const {
    return TimeFormat::MinutesSeconds(GetHeartRefillRemainingSeconds());
}

void Wallet::AdjustStarAmount(int amount) {
    _userData.starAmount += amount;
    Broadcast<GameEvents::OnStarAmountChanged>();
    SaveUserData();
}

int Wallet::GetBoosterAmount(int boosterId) const {
    const auto it = _userData.BoosterAmounts.find(boosterId);
    return it == _userData.BoosterAmounts.end() ? 0 : it->second.boosterAmount;
}

void Wallet::AdjustBoosterAmount(int boosterId, int count) {
    const auto it = _userData.BoosterAmounts.find(boosterId);
    // While a booster is unlimited its count is frozen: neither using it nor adding to it changes
    // the stored amount.
    if (it == _userData.BoosterAmounts.end() || it->second.isUnlimited) return;
    it->second.boosterAmount += count;
    Broadcast<GameEvents::OnBoosterAmountChanged>();
    SaveUserData();
}

bool Wallet::HasUnlimitedBooster(int boosterId) const {
    const auto it = _userData.BoosterAmounts.find(boosterId);
    return it != _userData.BoosterAmounts.end() && it->second.isUnlimited;
}

std::string Wallet::GetUnlimitedBoosterTime(int boosterId) const {
    const auto it = _userData.BoosterAmounts.find(boosterId);
    // An unknown id gives an empty string, whereas a known booster without a period gives a
    // formatted zero duration.
    if (it == _userData.BoosterAmounts.end()) return {};
    return TimeFormat::TimeOfDay(it->second.unlimitedDuration);
}

void Wallet::AddTimeToUnlimitedBooster(int boosterId, int64_t duration) {
    if (auto it = _userData.BoosterAmounts.find(boosterId); it != _userData.BoosterAmounts.end()) {
        BoosterData& booster = it->second;
        if (booster.isUnlimited) {
            // Extending keeps the start time and adds to what is left: 600 s plus 900 s gives 1500
            // s.
            booster.unlimitedDuration += duration;
        } else {
            booster.isUnlimited = true;
            booster.unlimitedStartTime = Time::UnixSeconds();
            booster.unlimitedDuration = duration;
        }
        Broadcast<GameEvents::OnBoosterAmountChanged>();
    }
    SaveUserData();
}

int Wallet::GetPowerUpAmount(int powerUpId) const {
    const auto it = _userData.PowerUpAmounts.find(powerUpId);
    return it == _userData.PowerUpAmounts.end() ? 0 : it->second;
}

void Wallet::AdjustPowerUpAmount(int powerUpId, int count) {
    const auto it = _userData.PowerUpAmounts.find(powerUpId);
    if (it == _userData.PowerUpAmounts.end()) return;
    it->second += count;
    Broadcast<GameEvents::OnPowerUpAmountChanged>();
    SaveUserData();
}

// Boosters are looked up before power-ups, so an id held in both inventories buys the booster. The
// coins are changed directly instead of through AdjustCoinAmount, which gives one save for the
// whole purchase and no "coin_changed" event.
void Wallet::ExchangeCoinToBoosterOrPowerup(int boosterId, int count, int costCoin) {
    if (auto it = _userData.BoosterAmounts.find(boosterId); it != _userData.BoosterAmounts.end()) {
        if (it->second.isUnlimited || _userData.coinAmount < costCoin) return;
        it->second.boosterAmount += count;
        _userData.coinAmount -= costCoin;
        Broadcast<GameEvents::OnBoosterAmountChanged>();
    } else if (auto up = _userData.PowerUpAmounts.find(boosterId); up != _userData.PowerUpAmounts.end()) {
        if (_userData.coinAmount < costCoin) return;
        up->second += count;
        Broadcast<GameEvents::OnPowerUpAmountChanged>();
        _userData.coinAmount -= costCoin;
    } else {
        return;
    }
    Broadcast<GameEvents::OnCoinAmountChanged>();
    SaveUserData();
}

bool Wallet::OnTimeUpdate(int64_t currentTime) {
    bool changed = false;
    for (auto& [id, booster] : _userData.BoosterAmounts) {
        if (!booster.isUnlimited) continue;
        // Counts calls, not clock time, so the caller must call once per second. A duration of 1
        // drops to 0 and ends the period in the same call.
        booster.unlimitedDuration -= 1;
        changed = true;
        if (booster.unlimitedDuration <= 0) {
            EndUnlimitedPeriod(booster);
            Broadcast<GameEvents::OnBoosterAmountChanged>();
        }
    }
    // At most one heart is added per call however long the gap was, and the next period starts
    // from `currentTime`. At full hearts the period still restarts.
    if (currentTime - _userData.firstHeartNotBeingFullUnixTime >= _userData.heartRefillTimeInSeconds) {
        _userData.firstHeartNotBeingFullUnixTime = currentTime;
        if (_userData.heartAmount < _userData.maxHeartAmount) _userData.heartAmount += 1;
        changed = true;
    }
    return changed;
}

void Wallet::CatchUpUnlimitedBoosters(UserData& userData, int64_t now) {
    for (auto& [id, booster] : userData.BoosterAmounts) {
        // A start of 1000 and a duration of 600 leave 400 at 1200. Moving the start to `now` along
        // with the duration makes a second call with the same `now` change nothing.
        const int64_t remaining = booster.unlimitedStartTime + booster.unlimitedDuration - now;
        booster.unlimitedDuration = remaining;
        booster.unlimitedStartTime = now;
        // Boosters without a period pass through here too: their zero start and duration give a
        // negative remainder, which this resets to zero.
        if (remaining <= 0) EndUnlimitedPeriod(booster);
    }
}

}  // namespace gf
