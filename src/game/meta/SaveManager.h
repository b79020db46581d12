// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/BuildInfo.h"
#include "engine/json/Json.h"
#include "engine/json/ObjectSerializer.h"
#include "engine/resources/FileSystem.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "game/audio/IAudioSettings.h"
#include "game/core/GameEvents.h"
#include "game/core/PersistentSingleton.h"
#include "game/data/LevelData.h"
#include "game/meta/GameData.h"
#include "game/meta/ITimeDependent.h"
#include "game/meta/MainEventInfo.h"
#include "game/meta/UserData.h"
#include "game/meta/UserDataStore.h"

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

// Owns the persistent state: the player's user data, the configuration, the main event definition
// and the record of the next level; runs the economy operations and the per-second refills.
class SaveManager : public PersistentSingleton<SaveManager>, public ITimeDependent, public IAudioSettings {
public:
    // Decodes a level file; nullopt means the file must not be used (the next source is tried).
    using LevelDecoder = std::function<std::optional<LevelData>(const std::vector<uint8_t>& bytes,
                                                                const std::string& fileName)>;
    // Makes a level when neither a downloaded nor a built-in file exists.
    using LevelGenerator = std::function<LevelData()>;

    static constexpr std::string_view eventDataName = "MainEvent";
    static constexpr std::string_view eventRewardName = "MainEventReward";
    static constexpr std::string_view Extension = ".json";
    // Seconds between two configuration refreshes.
    static constexpr int kConfigRefreshSeconds = 1800;

    // The app's version text, set by the start-up code.
    static inline std::string appVersion;

    // Empty functions take the defaults: the object serializer (errors logged) and an empty level
    // with a logged error.
    explicit SaveManager(LevelDecoder levelDecoder = {}, LevelGenerator levelGenerator = {});

    void SetLevelDecoder(LevelDecoder levelDecoder);
    void SetLevelGenerator(LevelGenerator levelGenerator);
    // Runs the configuration refresh (the network part); empty does nothing.
    void SetConfigUpdater(std::function<void()> updater) { _configUpdater = std::move(updater); }
    // Scene settings overriding which boosters and power-ups a new player's inventories hold. Without
    // them the ids come from the configuration: every id of `initAmount` and `unlockLevel`, ids below
    // the first power-up id being boosters.
    void SetIdsToInitialize(std::vector<int> boosterIds, std::vector<int> powerUpIds);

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
    const LevelData& GetCurrentLevelData() const { return _currentLevelData; }
    const std::vector<int>& GetCurrentLevelGoalIds() const { return _currentLevelData.GoalSaveData.GoalIDs; }
    const std::vector<int>& GetCurrentLevelGoalAmounts() const {
        return _currentLevelData.GoalSaveData.GoalAmounts;
    }
    float GetCurrentLevelDifficulty() const;
    const std::string& LevelDataFolder() const { return levelDataFolder; }

    // Configuration and event.
    const GameData& GetGameData() const { return _gameData; }
    int GetNumberOfLevels() const { return _gameData.NumberOfLevels; }
    bool ShowAdBetweenLevel() const { return _gameData.ShowAdBetweenLevel; }
    // The main event definition as plain JSON, for the event code to map onto its record.
    const std::optional<nlohmann::json>& GetMainEventData() const { return mainEventData; }
    const MainEventInfo& GetMainEventInfo() const { return _mainEventInfo; }
    bool HasMainEvent() const { return _hasMainEvent; }
    std::string GetVersion() const { return appVersion; }
    void UpdateConfig();
    // Version rule: a record replaces the one in use only with a strictly greater file_version.
    void UpdateGameData(const GameData& gameData);
    void UpdateEventData(const nlohmann::json& eventData);
    // Starts the download of every level from 1 to NumberOfLevels whose version went up.
    void UpdateLevelData(int NumberOfLevels, const std::map<int, int>& oldLevelVersions,
                         const std::map<int, int>& newLevelVersions);
    void SetLevelDownloader(std::function<void(int level)> downloader) {
        _levelDownloader = std::move(downloader);
    }

    // Settings.
    bool IsMusicOn() const override { return _userData.isMusicOn; }
    bool IsSfxOn() override;
    bool IsHintOn() const { return _userData.isHintOn; }
    bool IsNotificationOn() const { return _userData.isNotificationOn; }
    void SetMusic(bool value);
    void SetSFX(bool value);
    void SetHint(bool value);
    void SetNotification(bool value);
    // The live record; callers that change it directly call SaveUserData().
    UserData& userData() { return _userData; }

    // Coins.
    int GetCoinAmount() const { return _userData.coinAmount; }
    void AdjustCoinAmount(int amount);
    void AdjustCoinReward(int amout) { _coinRewarded += amout; }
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
    // GetHeartRefillRemainingSeconds() as "mm:ss".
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
    void IncreaseShowAdTimes();

    // The per-second tick: unlimited boosters count down, hearts refill, the main event expires.
    void OnTimeUpdate(int64_t currentTime) override;

    // Brings every booster's unlimited period to `now` (remaining = start + duration - now).
    static void CatchUpUnlimitedBoosters(UserData& userData, int64_t now);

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
    void LoadGameData();
    void LoadUserData();
    void LoadMainEvent();
    void LoadCurrentLevel();
    void Broadcast(GameEvents event);
    Task<void> RefreshConfigLoop(CancellationToken token);

    LevelDecoder _levelDecoder;
    LevelGenerator _levelGenerator;
    std::function<void()> _configUpdater;
    std::function<void(int)> _levelDownloader;
    std::optional<std::vector<int>> _boosterIdsToInitialize;
    std::optional<std::vector<int>> _powerUpIdsToInitialize;

    UserData _userData;
    GameData _gameData;
    std::optional<nlohmann::json> mainEventData;
    MainEventInfo _mainEventInfo;
    LevelData _currentLevelData;
    UserDataStore _store;
    bool _hasMainEvent = false;
    bool _hasNewLevel = false;
    bool _isDataInitialized = false;
    bool _startedUp = false;
    bool _subscribed = false;
    int _coinRewarded = 0;
    CancellationTokenSource _configRefresh;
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
