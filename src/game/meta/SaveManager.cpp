// SPDX-License-Identifier: MIT
#include "game/meta/SaveManager.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/resources/Paths.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/UserDataClamp.h"

#include <utility>

namespace gf {

// Brings together the player's record, the configuration and the current level. The first OnEnable
// sets the paths, loads through CheckAndCreateData and starts the refresh; later ones only
// register again. Two flags steer the loading: _isDataInitialized lets the records load once, and
// _hasNewLevel is lowered by a change of level so that the next scene load or HasNewLevel() call
// reads the new one. A newer configuration arrives through UpdateGameData, which also starts the
// download of raised levels.
SaveManager::SaveManager(LevelDecoder levelDecoder, LevelGenerator levelGenerator)
    : _levels(std::move(levelDecoder), std::move(levelGenerator)) {}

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
        // The store needs its path before CheckAndCreateData loads the user data from it.
        _store.SetBasePath(userDataPath);
        for (const std::string& folder : {eventDataFolder, levelDataFolder}) {
            // A folder that cannot be made is logged and startup goes on.
            if (IoResult made = FileSystem::CreateDirectories(folder); !made) LogUtil::LogError(made.error);
        }
        CheckAndCreateData();
        if (!developmentBuild) _config.StartRefreshing(*this);
    }
    // The flag prevents a second registration. Without a bus it stays false, so the next OnEnable
    // tries again.
    if (EventManager* bus = EventManager::Instance(); bus && !_subscribed) {
        bus->AddHandler<GameEvents::OnGameSceneLoaded>(this, &SaveManager::CheckAndCreateData);
        bus->AddHandler<GameEvents::OnMenuSceneLoaded>(this, &SaveManager::CheckAndCreateData);
        _subscribed = true;
    }
}

void SaveManager::OnDisable() {
    // Done before the check below, because the settings are registered even when there was no bus
    // to subscribe to.
    AudioManager::ClearSettings(this);
    if (!_subscribed) return;
    _subscribed = false;
    // The bus may be gone already; the flag is lowered either way.
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnGameSceneLoaded>(this, &SaveManager::CheckAndCreateData);
        bus->RemoveHandler<GameEvents::OnMenuSceneLoaded>(this, &SaveManager::CheckAndCreateData);
    }
}

void SaveManager::CheckAndCreateData() {
    if (!_isDataInitialized) {
        LogUtil::Log("init data in save manager");
        // The order matters: a new player's inventories are filled from the game configuration, so
        // it has to be loaded before the user data.
        _config.LoadGameData(gameDataPath + std::string(Extension));
        LoadUserData();
        _config.LoadMainEvent(eventDataFolder + std::string(eventDataName) + std::string(Extension),
                              "Events/" + std::string(eventDataName));
        _isDataInitialized = true;
    }
    if (_hasNewLevel) return;
    // Needs the user data loaded above, since the level number comes from it.
    _levels.LoadCurrent(_userData.currentLevel, levelDataFolder + CurrentLevel() + std::string(Extension));
    _hasNewLevel = true;
}

void SaveManager::LoadUserData() {
    UserDataStore::LoadResult result = _store.Load();
    // No usable file means a new player, whose record is written at once.
    if (!result.data) {
        InitializeUserData();
        SaveUserData();
        return;
    }
    _userData = std::move(*result.data);
    // The clamp comes before the catch-up, so the booster times are worked out on limited values.
    // The path passed is that of the file the data came from.
    UserDataClamp::Apply(
        _userData, result.source == UserDataStore::Source::Backup ? _store.BackupPath() : _store.FilePath());
    CatchUpUnlimitedBoosters(_userData, Time::UnixSeconds());
    // A restored backup becomes the user data file again at once.
    if (result.source == UserDataStore::Source::Backup) SaveUserData();
}

void SaveManager::InitializeUserData() {
    _userData = UserData{};
    _wallet.FillNewInventories(GetGameData());
    _userData.guideShowns.clear();
}

void SaveManager::SaveUserData() { _store.Save(_userData); }

bool SaveManager::HasNewLevel() {
    // Not a plain query: it loads the level if the flag is down, which leaves the flag raised.
    CheckAndCreateData();
    return _hasNewLevel;
}

void SaveManager::IncreaseLevelIndex() {
    _userData.currentLevel += 1;
    SaveUserData();
    // The old level's record stays in _levels until the next CheckAndCreateData replaces it.
    _hasNewLevel = false;
}

void SaveManager::SetLevelIndex(int level) {
    // Levels count from 1; a lower number is ignored and nothing is saved.
    if (level < 1) return;
    _userData.currentLevel = level;
    SaveUserData();
    _hasNewLevel = false;
}

void SaveManager::UpdateGameData(const GameData& gameData) {
    // Copied before the update, which overwrites the record in use; afterwards old and new
    // versions would be equal and no level would count as raised. From {5:1} to {5:2}, level 5 is
    // fetched.
    const std::map<int, int> oldVersions = GetGameData().GetLevelUpdate().LevelVersions;
    if (!_config.UpdateGameData(gameData)) return;
    UpdateLevelData(gameData.NumberOfLevels, oldVersions, gameData.GetLevelUpdate().LevelVersions);
}

void SaveManager::UpdateLevelData(int NumberOfLevels, const std::map<int, int>& oldLevelVersions,
                                  const std::map<int, int>& newLevelVersions) {
    if (developmentBuild) return;
    _levels.DownloadRaisedVersions(NumberOfLevels, oldLevelVersions, newLevelVersions);
}

bool SaveManager::IsSfxOn() {
    // May be asked before startup has loaded the user data, which is then loaded here first.
    if (!_isDataInitialized) CheckAndCreateData();
    return _settings.IsSfxOn();
}

void SaveManager::IncreaseShowAdTimes() {
    _userData.showAdTimes += 1;
    SaveUserData();
}

void SaveManager::OnTimeUpdate(int64_t currentTime) {
    // The result is kept and acted on last, so a tick writes the file at most once. Closing the
    // event does not cause a save, as its flag lives in the ConfigStore and not in the user data.
    const bool changed = _wallet.OnTimeUpdate(currentTime);
    // Asking for the progress creates it, to be saved with the next change.
    if (HasMainEvent()) _config.EndMainEventIfOver(currentTime, _userData.GetEventProgressData());
    if (changed) SaveUserData();
}

}  // namespace gf
