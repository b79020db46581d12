// SPDX-License-Identifier: MIT
#include "game/meta/SaveManager.h"

#include "engine/core/Time.h"
#include "engine/json/JsonError.h"
#include "engine/log/Log.h"
#include "engine/resources/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/Tasks.h"
#include "game/audio/AudioManager.h"
#include "game/board/ItemIds.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/TimeFormat.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

namespace gf {

namespace {

std::optional<LevelData> DecodeWithSerializer(const std::vector<uint8_t>& bytes,
                                              const std::string& fileName) {
    try {
        return ObjectSerializer::Deserialize<LevelData>(std::span<const uint8_t>(bytes), fileName);
    } catch (const JsonError& e) {
        LogUtil::LogError(e.what());
        return std::nullopt;
    }
}

LevelData NoGenerator() {
    LogUtil::LogError("no level generator is set; using an empty level");
    return {};
}

}  // namespace

SaveManager::SaveManager(LevelDecoder levelDecoder, LevelGenerator levelGenerator) {
    SetLevelDecoder(std::move(levelDecoder));
    SetLevelGenerator(std::move(levelGenerator));
}

void SaveManager::SetLevelDecoder(LevelDecoder levelDecoder) {
    _levelDecoder = levelDecoder ? std::move(levelDecoder) : LevelDecoder(DecodeWithSerializer);
}

void SaveManager::SetLevelGenerator(LevelGenerator levelGenerator) {
    _levelGenerator = levelGenerator ? std::move(levelGenerator) : LevelGenerator(NoGenerator);
}

void SaveManager::SetIdsToInitialize(std::vector<int> boosterIds, std::vector<int> powerUpIds) {
    _boosterIdsToInitialize = std::move(boosterIds);
    _powerUpIdsToInitialize = std::move(powerUpIds);
}

void SaveManager::OnEnable() {
    // A duplicate copy is being destroyed; it must not touch the files.
    if (StoredInstance() != this) return;
    AudioManager::SetSettings(this);
    if (!_startedUp) {
        _startedUp = true;
        Log::Info("SaveManger::OnEnable");
        const std::string data = Paths::DataDirectory();
        eventDataFolder = data + "/Events/";
        levelDataFolder = data + "/Levels/";
        gameDataPath = data + "/GameData";
        userDataPath = data + "/UserData";
        _store.SetBasePath(userDataPath);
        for (const std::string& folder : {eventDataFolder, levelDataFolder}) {
            if (IoResult made = FileSystem::CreateDirectories(folder); !made) LogUtil::LogError(made.error);
        }
        CheckAndCreateData();
        if (!developmentBuild) RefreshConfigLoop(_configRefresh.Token()).Forget();
    }
    if (EventManager* bus = EventManager::Instance(); bus && !_subscribed) {
        bus->AddHandler(GameEvents::OnGameSceneLoaded, this, &SaveManager::CheckAndCreateData);
        bus->AddHandler(GameEvents::OnMenuSceneLoaded, this, &SaveManager::CheckAndCreateData);
        _subscribed = true;
    }
}

void SaveManager::OnDisable() {
    AudioManager::ClearSettings(this);
    if (!_subscribed) return;
    _subscribed = false;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler(GameEvents::OnGameSceneLoaded, this, &SaveManager::CheckAndCreateData);
        bus->RemoveHandler(GameEvents::OnMenuSceneLoaded, this, &SaveManager::CheckAndCreateData);
    }
}

Task<void> SaveManager::RefreshConfigLoop(CancellationToken token) {
    co_await Tasks::Delay(100, token);
    while (true) {
        UpdateConfig();
        co_await Tasks::Delay(kConfigRefreshSeconds * 1000, token);
    }
}

void SaveManager::UpdateConfig() {
    if (_configUpdater) _configUpdater();
}

void SaveManager::CheckAndCreateData() {
    if (!_isDataInitialized) {
        LogUtil::Log("init data in save manager");
        LoadGameData();
        LoadUserData();
        LoadMainEvent();
        _isDataInitialized = true;
    }
    if (_hasNewLevel) return;
    LoadCurrentLevel();
}

void SaveManager::LoadGameData() {
    std::optional<GameData> loaded;
    const std::string file = gameDataPath + std::string(Extension);
    if (FileSystem::Exists(file)) {
        try {
            loaded = LoadFromJsonLit<GameData>(file);
        } catch (const std::exception&) {
            // An unreadable download falls back to the built-in configuration.
        }
    }
    if (auto text = Resources::LoadText("GameData")) {
        try {
            GameData builtIn = ParseJson<GameData>(*text, "GameData");
            if (!loaded || builtIn.file_version > loaded->file_version) loaded = std::move(builtIn);
        } catch (const JsonError& e) {
            LogUtil::LogError(e.what());
        }
    }
    _gameData = loaded ? std::move(*loaded) : GameData{};
}

void SaveManager::LoadUserData() {
    UserDataStore::LoadResult result = _store.Load();
    if (!result.data) {
        InitializeUserData();
        SaveUserData();
        return;
    }
    _userData = std::move(*result.data);
    CatchUpUnlimitedBoosters(_userData, Time::UnixSeconds());
    // A restored backup becomes the user data file again at once.
    if (result.source == UserDataStore::Source::Backup) SaveUserData();
}

void SaveManager::CatchUpUnlimitedBoosters(UserData& userData, int64_t now) {
    for (auto& [id, booster] : userData.BoosterAmounts) {
        const int64_t remaining = booster.unlimitedStartTime + booster.unlimitedDuration - now;
        booster.unlimitedDuration = remaining;
        booster.unlimitedStartTime = now;
        if (remaining <= 0) {
            booster.isUnlimited = false;
            booster.unlimitedStartTime = 0;
            booster.unlimitedDuration = 0;
        }
    }
}

void SaveManager::LoadMainEvent() {
    std::optional<nlohmann::json> loaded;
    MainEventInfo info;
    const std::string file = eventDataFolder + std::string(eventDataName) + std::string(Extension);
    if (FileSystem::Exists(file)) {
        try {
            nlohmann::json json = ParseJson(FileSystem::ReadText(file).value_or(""), file);
            info = ReadJson<MainEventInfo>(json, file);
            loaded = std::move(json);
        } catch (const JsonError& e) {
            LogUtil::LogError(e.what());
        }
    }
    const std::string resource = "Events/" + std::string(eventDataName);
    if (auto text = Resources::LoadText(resource)) {
        try {
            nlohmann::json json = ParseJson(*text, resource);
            MainEventInfo builtIn = ReadJson<MainEventInfo>(json, resource);
            if (!loaded || builtIn.file_version > info.file_version) {
                loaded = std::move(json);
                info = builtIn;
            }
        } catch (const JsonError& e) {
            LogUtil::LogError(e.what());
        }
    }
    mainEventData = std::move(loaded);
    _mainEventInfo = mainEventData ? info : MainEventInfo{};
    if (mainEventData) {
        _hasMainEvent = true;
        LogUtil::Log("found event data");
    }
}

void SaveManager::LoadCurrentLevel() {
    const std::string n = std::to_string(_userData.currentLevel);
    std::optional<LevelData> level;
    const std::string downloaded = levelDataFolder + n + std::string(Extension);
    if (FileSystem::Exists(downloaded)) {
        std::string error;
        if (auto bytes = FileSystem::ReadBytes(downloaded, &error)) {
            level = _levelDecoder(*bytes, downloaded);
        } else {
            LogUtil::LogError(error);
        }
    }
    if (!level) {
        const std::string resource = "levels/" + n;
        LogUtil::Log("user level assets:" + resource);
        if (auto bytes = Resources::LoadBytes(resource)) level = _levelDecoder(*bytes, resource);
    }
    _currentLevelData = level ? std::move(*level) : _levelGenerator();
    _hasNewLevel = true;
}

void SaveManager::InitializeUserData() {
    _userData = UserData{};
    std::vector<int> boosterIds;
    std::vector<int> powerUpIds;
    if (_boosterIdsToInitialize) {
        boosterIds = *_boosterIdsToInitialize;
        powerUpIds = _powerUpIdsToInitialize.value_or(std::vector<int>{});
    } else {
        std::set<int> ids;
        for (const auto& [id, amount] : _gameData.initAmount) ids.insert(id);
        for (const auto& [id, level] : _gameData.unlockLevel) ids.insert(id);
        for (int id : ids) (ItemIds::IsPowerUp(id) ? powerUpIds : boosterIds).push_back(id);
    }
    const auto initial = [this](int id) {
        const auto it = _gameData.initAmount.find(id);
        return it == _gameData.initAmount.end() ? 1 : it->second;
    };
    for (int id : boosterIds) _userData.BoosterAmounts[id] = BoosterData{initial(id), false, 0, 0};
    for (int id : powerUpIds) _userData.PowerUpAmounts[id] = initial(id);
    _userData.guideShowns.clear();
}

void SaveManager::SaveUserData() { _store.Save(_userData); }

bool SaveManager::HasNewLevel() {
    CheckAndCreateData();
    return _hasNewLevel;
}

void SaveManager::IncreaseLevelIndex() {
    _userData.currentLevel += 1;
    SaveUserData();
    _hasNewLevel = false;
}

void SaveManager::SetLevelIndex(int level) {
    if (level < 1) return;
    _userData.currentLevel = level;
    SaveUserData();
    _hasNewLevel = false;
}

float SaveManager::GetCurrentLevelDifficulty() const {
    const float difficulty = _currentLevelData.Difficulty;
    if (difficulty > 0.f) return difficulty;
    return static_cast<float>(_userData.currentLevel) / 10.f;
}

void SaveManager::UpdateGameData(const GameData& gameData) {
    if (_gameData.file_version >= gameData.file_version) {
        LogUtil::Log("game data is ignored for old version");
        return;
    }
    const std::map<int, int> oldVersions = _gameData.GetLevelUpdate().LevelVersions;
    const std::map<int, int> newVersions = gameData.GetLevelUpdate().LevelVersions;
    _gameData = gameData;
    UpdateLevelData(_gameData.NumberOfLevels, oldVersions, newVersions);
}

void SaveManager::UpdateEventData(const nlohmann::json& eventData) {
    MainEventInfo info;
    try {
        info = ReadJson<MainEventInfo>(eventData, "MainEvent");
    } catch (const JsonError& e) {
        LogUtil::LogError(e.what());
        return;
    }
    if (mainEventData && _mainEventInfo.file_version >= info.file_version) {
        LogUtil::Log("event data is ignored for old version");
        return;
    }
    mainEventData = eventData;
    _mainEventInfo = info;
}

void SaveManager::UpdateLevelData(int NumberOfLevels, const std::map<int, int>& oldLevelVersions,
                                  const std::map<int, int>& newLevelVersions) {
    if (developmentBuild || !_levelDownloader) return;
    const auto version = [](const std::map<int, int>& versions, int level) {
        const auto it = versions.find(level);
        return it == versions.end() ? 0 : it->second;
    };
    for (int level = 1; level <= NumberOfLevels; ++level) {
        if (version(oldLevelVersions, level) < version(newLevelVersions, level)) _levelDownloader(level);
    }
}

bool SaveManager::IsSfxOn() {
    if (!_isDataInitialized) CheckAndCreateData();
    return _userData.isSfxOn;
}

void SaveManager::SetMusic(bool value) {
    _userData.isMusicOn = value;
    SaveUserData();
    Broadcast(GameEvents::OnMusicToggle);
}

void SaveManager::SetSFX(bool value) {
    _userData.isSfxOn = value;
    SaveUserData();
}

void SaveManager::SetHint(bool value) {
    _userData.isHintOn = value;
    SaveUserData();
}

void SaveManager::SetNotification(bool value) {
    _userData.isNotificationOn = value;
    SaveUserData();
}

void SaveManager::Broadcast(GameEvents event) {
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast(event);
}

void SaveManager::AdjustCoinAmount(int amount) {
    if (amount == 0) return;
    _userData.coinAmount += amount;
    AnalyticsHelper::sendEvent("coin_changed",
                               std::to_string(_userData.coinAmount) + "_" + std::to_string(amount));
    Broadcast(GameEvents::OnCoinAmountChanged);
    SaveUserData();
}

void SaveManager::ClaimCoinReward() {
    AdjustCoinAmount(_coinRewarded);
    _coinRewarded = 0;
}

void SaveManager::AdjustHeartAmount(int amount) {
    _userData.heartAmount = std::max(0, _userData.heartAmount + amount);
    _userData.firstHeartNotBeingFullUnixTime = Time::UnixSeconds();
    Broadcast(GameEvents::OnHeartAmountChanged);
    SaveUserData();
}

void SaveManager::ExchangeCoinToHeart(int count, int costCoin) {
    if (_userData.coinAmount < costCoin || _userData.heartAmount >= _userData.maxHeartAmount) return;
    AdjustCoinAmount(-costCoin);
    AdjustHeartAmount(count);
}

std::string SaveManager::GetUnlimitedHeartTime() const {
    return TimeFormat::TimeOfDay(_userData.unlimitedHeartDuration);
}

int64_t SaveManager::GetHeartRefillRemainingSeconds() const {
    const int64_t remaining =
        _userData.firstHeartNotBeingFullUnixTime + _userData.heartRefillTimeInSeconds - Time::UnixSeconds();
    return remaining > 0 ? remaining : _userData.heartRefillTimeInSeconds;
}

std::string SaveManager::GetHeartRefillRemainingTime() const {
    return TimeFormat::MinutesSeconds(GetHeartRefillRemainingSeconds());
}

void SaveManager::AdjustStarAmount(int amount) {
    _userData.starAmount += amount;
    Broadcast(GameEvents::OnStarAmountChanged);
    SaveUserData();
}

int SaveManager::GetBoosterAmount(int boosterId) const {
    const auto it = _userData.BoosterAmounts.find(boosterId);
    return it == _userData.BoosterAmounts.end() ? 0 : it->second.boosterAmount;
}

void SaveManager::AdjustBoosterAmount(int boosterId, int count) {
    const auto it = _userData.BoosterAmounts.find(boosterId);
    if (it == _userData.BoosterAmounts.end() || it->second.isUnlimited) return;
    it->second.boosterAmount += count;
    Broadcast(GameEvents::OnBoosterAmountChanged);
    SaveUserData();
}

bool SaveManager::HasUnlimitedBooster(int boosterId) const {
    const auto it = _userData.BoosterAmounts.find(boosterId);
    return it != _userData.BoosterAmounts.end() && it->second.isUnlimited;
}

std::string SaveManager::GetUnlimitedBoosterTime(int boosterId) const {
    const auto it = _userData.BoosterAmounts.find(boosterId);
    if (it == _userData.BoosterAmounts.end()) return {};
    return TimeFormat::TimeOfDay(it->second.unlimitedDuration);
}

void SaveManager::AddTimeToUnlimitedBooster(int boosterId, int64_t duration) {
    if (auto it = _userData.BoosterAmounts.find(boosterId); it != _userData.BoosterAmounts.end()) {
        BoosterData& booster = it->second;
        if (booster.isUnlimited) {
            booster.unlimitedDuration += duration;
        } else {
            booster.isUnlimited = true;
            booster.unlimitedStartTime = Time::UnixSeconds();
            booster.unlimitedDuration = duration;
        }
        Broadcast(GameEvents::OnBoosterAmountChanged);
    }
    SaveUserData();
}

int SaveManager::GetPowerUpAmount(int powerUpId) const {
    const auto it = _userData.PowerUpAmounts.find(powerUpId);
    return it == _userData.PowerUpAmounts.end() ? 0 : it->second;
}

void SaveManager::AdjustPowerUpAmount(int powerUpId, int count) {
    const auto it = _userData.PowerUpAmounts.find(powerUpId);
    if (it == _userData.PowerUpAmounts.end()) return;
    it->second += count;
    Broadcast(GameEvents::OnPowerUpAmountChanged);
    SaveUserData();
}

void SaveManager::ExchangeCoinToBoosterOrPowerup(int boosterId, int count, int costCoin) {
    if (auto it = _userData.BoosterAmounts.find(boosterId); it != _userData.BoosterAmounts.end()) {
        if (it->second.isUnlimited || _userData.coinAmount < costCoin) return;
        it->second.boosterAmount += count;
        _userData.coinAmount -= costCoin;
        Broadcast(GameEvents::OnBoosterAmountChanged);
    } else if (auto up = _userData.PowerUpAmounts.find(boosterId); up != _userData.PowerUpAmounts.end()) {
        if (_userData.coinAmount < costCoin) return;
        up->second += count;
        Broadcast(GameEvents::OnPowerUpAmountChanged);
        _userData.coinAmount -= costCoin;
    } else {
        return;
    }
    Broadcast(GameEvents::OnCoinAmountChanged);
    SaveUserData();
}

void SaveManager::IncreaseShowAdTimes() {
    _userData.showAdTimes += 1;
    SaveUserData();
}

void SaveManager::OnTimeUpdate(int64_t currentTime) {
    bool changed = false;
    for (auto& [id, booster] : _userData.BoosterAmounts) {
        if (!booster.isUnlimited) continue;
        booster.unlimitedDuration -= 1;
        changed = true;
        if (booster.unlimitedDuration <= 0) {
            booster.isUnlimited = false;
            booster.unlimitedStartTime = 0;
            booster.unlimitedDuration = 0;
            Broadcast(GameEvents::OnBoosterAmountChanged);
        }
    }
    if (currentTime - _userData.firstHeartNotBeingFullUnixTime >= _userData.heartRefillTimeInSeconds) {
        _userData.firstHeartNotBeingFullUnixTime = currentTime;
        if (_userData.heartAmount < _userData.maxHeartAmount) _userData.heartAmount += 1;
        changed = true;
    }
    if (_hasMainEvent) {
        const EventProgressData& progress = _userData.GetEventProgressData();
        if (progress.eventStartUnixTime >= 1 &&
            currentTime >= progress.eventStartUnixTime + _mainEventInfo.eventDuration) {
            _hasMainEvent = false;
        }
    }
    if (changed) SaveUserData();
}

}  // namespace gf
