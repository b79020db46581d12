// SPDX-License-Identifier: MIT
#include "game/meta/ConfigStore.h"

#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/Tasks.h"
#include "game/core/LogUtil.h"

#include <exception>
#include <utility>

namespace gf {

// Holds the game configuration and the main event definition, and decides by file_version which
// record is in use. The two loads take the newer of a downloaded file and a built-in resource and
// overwrite what is held without comparing, so they belong before the updates. The refresh loop
// only calls the updater; records handed to UpdateGameData and UpdateEventData must be strictly
// newer to be taken. Whether the event is open is a separate flag: LoadMainEvent raises it,
// EndMainEventIfOver lowers it, and UpdateEventData leaves it alone.
void ConfigStore::Refresh() {
    if (_updater) _updater();
}

void ConfigStore::StartRefreshing(Component& owner) { RefreshLoop(_refresh.Token()).BindTo(&owner).Forget(); }

Task<void> ConfigStore::RefreshLoop(CancellationToken token) {
    co_await Tasks::Delay(100, token);
    while (true) {
        Refresh();
        // Delay counts in milliseconds: 1800 seconds become 1,800,000. The loop has no exit of its
        // own and relies on the token to end it.
        co_await Tasks::Delay(kRefreshSeconds * 1000, token);
    }
}

void ConfigStore::LoadGameData(const std::string& downloaded) {
    std::optional<GameData> loaded;
    if (FileSystem::Exists(downloaded)) {
        try {
            loaded = ParseJson<GameData>(FileSystem::ReadText(downloaded).value_or(""), downloaded);
        } catch (const std::exception&) {
            // An unreadable download falls back to the built-in configuration.
        }
    }
    if (auto text = Resources::LoadText("GameData")) {
        try {
            GameData builtIn = ParseJson<GameData>(*text, "GameData");
            // A tie keeps the download: a built-in version 7 replaces a downloaded 6 but not a
            // downloaded 7.
            if (!loaded || builtIn.file_version > loaded->file_version) loaded = std::move(builtIn);
        } catch (const JsonError& e) {
            LogUtil::LogError(e.what());
        }
    }
    // With neither source usable the record is all defaults, so its file_version of 0 gives way to
    // the first update of version 1 or higher.
    _gameData = loaded ? std::move(*loaded) : GameData{};
}

void ConfigStore::LoadMainEvent(const std::string& downloaded, const std::string& resource) {
    std::optional<nlohmann::json> loaded;
    MainEventInfo info;
    if (FileSystem::Exists(downloaded)) {
        try {
            nlohmann::json json = ParseJson(FileSystem::ReadText(downloaded).value_or(""), downloaded);
            info = ReadJson<MainEventInfo>(json, downloaded);
            // Set only after ReadJson has succeeded, so a definition that parses but fails its
            // checks leaves this empty and the built-in one wins whatever its version.
            loaded = std::move(json);
        } catch (const JsonError& e) {
            LogUtil::LogError(e.what());
        }
    }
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
    _mainEventData = std::move(loaded);
    _mainEventInfo = _mainEventData ? info : MainEventInfo{};
    if (_mainEventData) {
        _hasMainEvent = true;
        LogUtil::Log("found event data");
    }
}

bool ConfigStore::UpdateGameData(const GameData& gameData) {
    // Equal versions are refused too: with 12 in use, 11 and 12 are ignored and 13 is taken.
    if (_gameData.file_version >= gameData.file_version) {
        LogUtil::Log("game data is ignored for old version");
        return false;
    }
    _gameData = gameData;
    return true;
}

void ConfigStore::UpdateEventData(const nlohmann::json& eventData) {
    MainEventInfo info;
    try {
        info = ReadJson<MainEventInfo>(eventData, "MainEvent");
    } catch (const JsonError& e) {
        LogUtil::LogError(e.what());
        return;
    }
    // Without a definition in use there is nothing to compare with, so even version 0 is accepted.
    if (_mainEventData && _mainEventInfo.file_version >= info.file_version) {
        LogUtil::Log("event data is ignored for old version");
        return;
    }
    _mainEventData = eventData;
    _mainEventInfo = info;
}

void ConfigStore::EndMainEventIfOver(int64_t now, const EventProgressData& progress) {
    // A start below 1 means the event has not been started and cannot run out. A start at 1000
    // with a duration of 600 closes the event at 1600, not at 1599.
    if (progress.eventStartUnixTime >= 1 &&
        now >= progress.eventStartUnixTime + _mainEventInfo.eventDuration) {
        _hasMainEvent = false;
    }
}

}  // namespace gf
