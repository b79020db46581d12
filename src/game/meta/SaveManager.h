// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/BuildInfo.h"
#include "engine/json/Json.h"
#include "engine/json/ObjectSerializer.h"
#include "engine/resources/FileSystem.h"
#include "game/audio/IAudioSettings.h"
#include "game/core/PersistentSingleton.h"
#include "game/data/LevelData.h"
#include "game/meta/ConfigStore.h"
#include "game/meta/GameData.h"
#include "game/meta/ITimeDependent.h"
#include "game/meta/LevelSource.h"
#include "game/meta/MainEventInfo.h"
#include "game/meta/PlayerSettings.h"
#include "game/meta/UserData.h"
#include "game/meta/UserDataStore.h"
#include "game/meta/Wallet.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// The save store: owns the player's user data record and its file (atomic writes, a backup), and
// loads the records at start-up. The wallet, the settings, the level source and the configuration
// store do the rest; every operation of theirs is reached through here as well.
class SaveManager : public PersistentSingleton<SaveManager>, public ITimeDependent, public IAudioSettings {
public:
    using LevelDecoder = LevelSource::Decoder;
    using LevelGenerator = LevelSource::Generator;

    static constexpr std::string_view eventDataName = "MainEvent";
    static constexpr std::string_view eventRewardName = "MainEventReward";
    static constexpr std::string_view Extension = ".json";
    static constexpr int kConfigRefreshSeconds = ConfigStore::kRefreshSeconds;

    // The app's version text, set by the start-up code.
    static inline std::string appVersion;

    // Empty functions take the defaults: the object serializer (errors logged) and an empty level
    // with a logged error.
    explicit SaveManager(LevelDecoder levelDecoder = {}, LevelGenerator levelGenerator = {});

    void SetLevelDecoder(LevelDecoder levelDecoder) { _levels.SetDecoder(std::move(levelDecoder)); }
    void SetLevelGenerator(LevelGenerator levelGenerator) { _levels.SetGenerator(std::move(levelGenerator)); }
    // Runs the configuration refresh (the network part); empty does nothing.
    void SetConfigUpdater(std::function<void()> updater) { _config.SetUpdater(std::move(updater)); }
    // Scene settings overriding which boosters and power-ups a new player's inventories hold. Without
    // them the ids come from the configuration: every id of `initAmount` and `unlockLevel`, ids below
    // the first power-up id being boosters.
    void SetIdsToInitialize(std::vector<int> boosterIds, std::vector<int> powerUpIds) {
        _wallet.SetIdsToInitialize(std::move(boosterIds), std::move(powerUpIds));
    }

    // Loading and files.
    void CheckAndCreateData();
    void InitializeUserData();
    void SaveUserData();
    // Throws (std::runtime_error, JsonError) when the file is missing or not a T.
    template <NamedJsonRecord T>
    static T LoadFromJson(const std::string& path);
    template <class T>
    static T LoadFromJsonLit(const std::string& path);
    // `path` is without the extension; the file is replaced atomically. Throws on a failed write.
    template <NamedJsonRecord T>
    static void SaveToJson(const T& data, const std::string& path);
    template <class T>
    static void SaveToJsonLit(const T& data, const std::string& path);

    // Level index and level record.
    bool HasNewLevel();
    int GetLevelIndex() const { return _userData.currentLevel; }
    int GetCurrentLevel() const { return _userData.currentLevel; }
    std::string CurrentLevel() const { return std::to_string(_userData.currentLevel); }
    void IncreaseLevelIndex();
    void SetLevelIndex(int level);
    const LevelData& GetCurrentLevelData() const { return _levels.Current(); }
    const std::vector<int>& GetCurrentLevelGoalIds() const { return _levels.Current().GoalSaveData.GoalIDs; }
    const std::vector<int>& GetCurrentLevelGoalAmounts() const {
        return _levels.Current().GoalSaveData.GoalAmounts;
    }
    float GetCurrentLevelDifficulty() const { return _levels.CurrentDifficulty(_userData.currentLevel); }
    const std::string& LevelDataFolder() const { return levelDataFolder; }

    // Configuration and event.
    const GameData& GetGameData() const { return _config.GetGameData(); }
    int GetNumberOfLevels() const { return GetGameData().NumberOfLevels; }
    bool ShowAdBetweenLevel() const { return GetGameData().ShowAdBetweenLevel; }
    // The main event definition as plain JSON, for the event code to map onto its record.
    const std::optional<nlohmann::json>& GetMainEventData() const { return _config.GetMainEventData(); }
    const MainEventInfo& GetMainEventInfo() const { return _config.GetMainEventInfo(); }
    bool HasMainEvent() const { return _config.HasMainEvent(); }
    std::string GetVersion() const { return appVersion; }
    void UpdateConfig() { _config.Refresh(); }
    // Version rule: a record replaces the one in use only with a strictly greater file_version.
    void UpdateGameData(const GameData& gameData);
    void UpdateEventData(const nlohmann::json& eventData) { _config.UpdateEventData(eventData); }
    // Starts the download of every level from 1 to NumberOfLevels whose version went up.
    void UpdateLevelData(int NumberOfLevels, const std::map<int, int>& oldLevelVersions,
                         const std::map<int, int>& newLevelVersions);
    void SetLevelDownloader(std::function<void(int level)> downloader) {
        _levels.SetDownloader(std::move(downloader));
    }

    // Settings.
    bool IsMusicOn() const override { return _settings.IsMusicOn(); }
    bool IsSfxOn() override;
    bool IsHintOn() const { return _settings.IsHintOn(); }
    bool IsNotificationOn() const { return _settings.IsNotificationOn(); }
    void SetMusic(bool value) { _settings.SetMusic(value); }
    void SetSFX(bool value) { _settings.SetSFX(value); }
    void SetHint(bool value) { _settings.SetHint(value); }
    void SetNotification(bool value) { _settings.SetNotification(value); }
    // The live record; callers that change it directly call SaveUserData().
    UserData& userData() { return _userData; }

    // Coins.
    int GetCoinAmount() const { return _wallet.GetCoinAmount(); }
    void AdjustCoinAmount(int amount) { _wallet.AdjustCoinAmount(amount); }
    void AdjustCoinReward(int amout) { _wallet.AdjustCoinReward(amout); }
    void ResetCoinReward() { _wallet.ResetCoinReward(); }
    int GetCoinReward() const { return _wallet.GetCoinReward(); }
    void ClaimCoinReward() { _wallet.ClaimCoinReward(); }

    // Hearts.
    int GetHeartAmount() const { return _wallet.GetHeartAmount(); }
    int GetMaxHeartAmount() const { return _wallet.GetMaxHeartAmount(); }
    int GetHeartRefillTimeInSeconds() const { return _wallet.GetHeartRefillTimeInSeconds(); }
    int64_t GetFirstHeartNotBeingFullUnixTime() const { return _wallet.GetFirstHeartNotBeingFullUnixTime(); }
    void AdjustHeartAmount(int amount) { _wallet.AdjustHeartAmount(amount); }
    void ExchangeCoinToHeart(int count, int costCoin) { _wallet.ExchangeCoinToHeart(count, costCoin); }
    bool HasUnlimitedHearts() const { return _wallet.HasUnlimitedHearts(); }
    std::string GetUnlimitedHeartTime() const { return _wallet.GetUnlimitedHeartTime(); }
    // Seconds until the next heart by the wall clock; the whole period once it has run out.
    int64_t GetHeartRefillRemainingSeconds() const { return _wallet.GetHeartRefillRemainingSeconds(); }
    // GetHeartRefillRemainingSeconds() as "mm:ss".
    std::string GetHeartRefillRemainingTime() const { return _wallet.GetHeartRefillRemainingTime(); }

    // Stars.
    int GetStarAmount() const { return _wallet.GetStarAmount(); }
    void AdjustStarAmount(int amount) { _wallet.AdjustStarAmount(amount); }

    // Boosters and power-ups.
    int GetBoosterAmount(int boosterId) const { return _wallet.GetBoosterAmount(boosterId); }
    void AdjustBoosterAmount(int boosterId, int count) { _wallet.AdjustBoosterAmount(boosterId, count); }
    bool HasUnlimitedBooster(int boosterId) const { return _wallet.HasUnlimitedBooster(boosterId); }
    std::string GetUnlimitedBoosterTime(int boosterId) const {
        return _wallet.GetUnlimitedBoosterTime(boosterId);
    }
    void AddTimeToUnlimitedBooster(int boosterId, int64_t duration) {
        _wallet.AddTimeToUnlimitedBooster(boosterId, duration);
    }
    int GetPowerUpAmount(int powerUpId) const { return _wallet.GetPowerUpAmount(powerUpId); }
    void AdjustPowerUpAmount(int powerUpId, int count) { _wallet.AdjustPowerUpAmount(powerUpId, count); }
    void ExchangeCoinToBoosterOrPowerup(int boosterId, int count, int costCoin) {
        _wallet.ExchangeCoinToBoosterOrPowerup(boosterId, count, costCoin);
    }
    void IncreaseShowAdTimes();

    // The per-second tick: unlimited boosters count down, hearts refill, the main event expires.
    void OnTimeUpdate(int64_t currentTime) override;

    // Brings every booster's unlimited period to `now` (remaining = start + duration - now).
    static void CatchUpUnlimitedBoosters(UserData& userData, int64_t now) {
        Wallet::CatchUpUnlimitedBoosters(userData, now);
    }

    // Development builds neither refresh the configuration nor download levels.
    bool developmentBuild = BuildInfo::kDebugBuild;

    // Paths, set at start-up from the data directory.
    std::string eventDataFolder = "/Events/";
    std::string levelDataFolder = "/Levels/";
    std::string gameDataPath = "/GameData";
    std::string userDataPath = "/UserData";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadUserData();

    UserData _userData;
    UserDataStore _store;
    Wallet _wallet{_userData, [this] { SaveUserData(); }};
    PlayerSettings _settings{_userData, [this] { SaveUserData(); }};
    LevelSource _levels;
    ConfigStore _config;
    bool _hasNewLevel = false;
    bool _isDataInitialized = false;
    bool _startedUp = false;
    bool _subscribed = false;
};

template <NamedJsonRecord T>
T SaveManager::LoadFromJson(const std::string& path) {
    std::string error;
    auto bytes = FileSystem::ReadBytes(path, &error);
    if (!bytes) throw std::runtime_error(error);
    return ObjectSerializer::Deserialize<T>(std::span<const uint8_t>(*bytes), path);
}

template <class T>
T SaveManager::LoadFromJsonLit(const std::string& path) {
    std::string error;
    auto text = FileSystem::ReadText(path, &error);
    if (!text) throw std::runtime_error(error);
    return ParseJson<T>(*text, path);
}

template <NamedJsonRecord T>
void SaveManager::SaveToJson(const T& data, const std::string& path) {
    const std::vector<uint8_t> bytes = ObjectSerializer::SerializeBytes(data);
    if (IoResult written = FileSystem::WriteFileAtomic(path + std::string(Extension), bytes); !written) {
        throw std::runtime_error(written.error);
    }
}

template <class T>
void SaveManager::SaveToJsonLit(const T& data, const std::string& path) {
    if (IoResult written = FileSystem::WriteFileAtomic(path + std::string(Extension), WriteJson(data).dump());
        !written) {
        throw std::runtime_error(written.error);
    }
}

}  // namespace gf
