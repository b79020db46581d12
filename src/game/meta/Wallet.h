// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/GameData.h"
#include "game/meta/UserDataPart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gf {

// What the player owns and spends: coins, hearts, stars, pre-level boosters, power-ups and the
// unlimited periods of boosters, plus the coins a level has earned but not yet paid out. Every
// change saves the record and is broadcast for the screens.
class Wallet : public UserDataPart {
public:
    using UserDataPart::UserDataPart;

    // Scene settings overriding which boosters and power-ups a new player's inventories hold.
    void SetIdsToInitialize(std::vector<int> boosterIds, std::vector<int> powerUpIds);
    // Fills a new player's inventories: the scene's ids, or every id of the configuration's
    // `initAmount` and `unlockLevel` (ids below the first power-up id being boosters). Does not save.
    void FillNewInventories(const GameData& gameData);

    // Coins.
    int GetCoinAmount() const { return _userData.coinAmount; }
    void AdjustCoinAmount(int amount);
    void AdjustCoinReward(int amount) { _coinRewarded += amount; }
    void ResetCoinReward() { _coinRewarded = 0; }
    int GetCoinReward() const { return _coinRewarded; }
    void ClaimCoinReward();

    // Hearts.
    int GetHeartAmount() const { return _userData.heartAmount; }
    int GetMaxHeartAmount() const { return _userData.maxHeartAmount; }
    int GetHeartRefillTimeInSeconds() const { return _userData.heartRefillTimeInSeconds; }
    int64_t GetFirstHeartNotBeingFullUnixTime() const { return _userData.firstHeartNotBeingFullUnixTime; }
    void AdjustHeartAmount(int amount);
    void ExchangeCoinToHeart(int count, int costCoin);
    bool HasUnlimitedHearts() const { return _userData.hasUnlimitedHearts; }
    std::string GetUnlimitedHeartTime() const;
    // Seconds until the next heart by the wall clock; the whole period once it has run out.
    int64_t GetHeartRefillRemainingSeconds() const;
    std::string GetHeartRefillRemainingTime() const;

    // Stars.
    int GetStarAmount() const { return _userData.starAmount; }
    void AdjustStarAmount(int amount);

    // Boosters and power-ups.
    int GetBoosterAmount(int boosterId) const;
    void AdjustBoosterAmount(int boosterId, int count);
    bool HasUnlimitedBooster(int boosterId) const;
    std::string GetUnlimitedBoosterTime(int boosterId) const;
    void AddTimeToUnlimitedBooster(int boosterId, int64_t duration);
    int GetPowerUpAmount(int powerUpId) const;
    void AdjustPowerUpAmount(int powerUpId, int count);
    void ExchangeCoinToBoosterOrPowerup(int boosterId, int count, int costCoin);

    // One second: unlimited boosters count down, a heart refills when its period is over.
    // True when the record changed; the caller saves.
    bool OnTimeUpdate(int64_t currentTime);

    // Brings every booster's unlimited period to `now` (remaining = start + duration - now).
    static void CatchUpUnlimitedBoosters(UserData& userData, int64_t now);

private:
    std::optional<std::vector<int>> _boosterIdsToInitialize;
    std::optional<std::vector<int>> _powerUpIdsToInitialize;
    int _coinRewarded = 0;
};

}  // namespace gf
