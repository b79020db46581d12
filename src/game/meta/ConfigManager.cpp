// SPDX-License-Identifier: MIT
#include "game/meta/ConfigManager.h"

#include "engine/core/BuildInfo.h"
#include "engine/json/Json.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/Paths.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/level/LevelFiles.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/ConfigAnswer.h"
#include "game/meta/MainEventInfo.h"
#include "game/meta/NetSettings.h"
#include "game/meta/SaveManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace gf {
namespace {

// Refreshes the game configuration, the event record and single levels over the network. Both
// records go through UpdateRecord, which differs by module id, while levels have their own
// coroutine. In each case the download is checked first, then written to disk, and only then
// handed to the save manager or announced on the event bus. Errors thrown on the way are caught
// and logged inside the coroutines, so a failed refresh leaves the data in memory as it was.
void WriteOrThrow(const std::string& path, std::string_view text) {
    // The folder is whatever precedes the last slash, so `path` must contain one.
    const std::string folder = path.substr(0, path.find_last_of('/'));
    if (IoResult made = FileSystem::CreateDirectories(folder); !made) throw std::runtime_error(made.error);
    if (IoResult written = FileSystem::WriteFileAtomic(path, text); !written) {
        throw std::runtime_error(written.error);
    }
}

}  // namespace

ConfigManager& ConfigManager::Instance() {
    static ConfigManager instance;
    return instance;
}

// Forget drops the task, so a caller learns nothing of the outcome; use the Async form to wait for
// the end.
void ConfigManager::Update() { UpdateAsync().Forget(); }
void ConfigManager::UpdateEvent() { UpdateEventAsync().Forget(); }
void ConfigManager::UpdateLevels(int level) { UpdateLevelsAsync(level).Forget(); }

// Not a coroutine itself: it passes on the task of UpdateRecord.
Task<void> ConfigManager::UpdateAsync() { return UpdateRecord(kGameDataModule); }
Task<void> ConfigManager::UpdateEventAsync() { return UpdateRecord(kEventModule); }

int ConfigManager::AppId() {
    return MyApp::UseTestConfig(Paths::SharedStorageDirectory(), BuildInfo::kDebugBuild) ? kTestAppId
                                                                                         : kAppId;
}

std::string ConfigManager::ConfigUrl(std::string_view apiHost, int appId, int moduleId, int64_t fileVersion,
                                     int packageVersion, int bucketId) {
    // With trailing slashes gone, a host set with or without them gives the same URL. kConfigPath
    // follows directly and so has to bring its own slash.
    std::string host(apiHost);
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + std::string(kConfigPath) + "?app_id=" + std::to_string(appId) +
           "&module_id=" + std::to_string(moduleId) + "&file_version=" + std::to_string(fileVersion) +
           "&pkg_ver=" + std::to_string(packageVersion) + "&bid=" + std::to_string(bucketId);
}

// The slash is added only when missing: "a/b" and "a/b/" both give "a/b/12.json" for level 12.
std::string ConfigManager::LevelUrl(std::string_view prefix, int level) {
    std::string url(prefix);
    if (url.empty() || url.back() != '/') url += '/';
    return url + std::to_string(level) + ".json";
}

Task<void> ConfigManager::UpdateRecord(int moduleId) {
    // Any module id other than the game data one is handled as the event.
    const bool game = moduleId == kGameDataModule;
    const std::string source = game ? "GameData" : "MainEvent";
    try {
        LogUtil::Log(game ? "update game config..." : "update event config...");
        const std::string apiHost = NetSettings::Load().apiHost;
        if (apiHost.empty()) {
            LogUtil::Log("no api host is set; nothing is requested");
            co_return;
        }
        const SaveManager* save = SaveManager::Instance();
        if (!save) {
            LogUtil::LogError("no save manager; the configuration is not refreshed");
            co_return;
        }
        int64_t fileVersion = save->GetGameData().file_version;
        if (!game) {
            // The event's version is read only once a definition is known to be loaded.
            if (!save->GetMainEventData()) {
                LogUtil::Log("no event definition is loaded; the event is not refreshed");
                co_return;
            }
            fileVersion = save->GetMainEventInfo().file_version;
        }
        const int appId = AppId();
        const std::string url =
            ConfigUrl(apiHost, appId, moduleId, fileVersion, AnalyticsHelper::getAndroidAppVersion(),
                      AnalyticsHelper::getBucketId());
        LogUtil::Log("url:" + url);

        // The coroutine may be suspended here for the length of the request, so `save` is not used
        // after this point.
        const WebResult result = co_await WebRequest::Get(url, limits);
        if (!result.success) {
            LogUtil::LogError(result.error);
            co_return;
        }
        const std::optional<ConfigAnswer> answer = ConfigAnswer::Parse(result.body, source);
        // An answer without a code ends the refresh silently, whereas malformed JSON throws and is
        // logged below.
        if (!answer) co_return;

        if (answer->code == kCodeNewRecord) {
            LogUtil::Log(game ? "game data updated" : "event data updated");
            // Checked before anything is written, so the disk copy is always a usable record.
            if (!answer->appConfig || !answer->appConfig->is_object()) {
                LogUtil::LogError(source + ": data.app_config is not a JSON object; nothing is replaced");
                co_return;
            }
            // Fetched again because the save manager may have gone or been replaced during the
            // request.
            SaveManager* current = SaveManager::Instance();
            if (!current) co_return;
            if (game) {
                // Mapping comes before writing: a record that does not map throws here, while the
                // old file is still in place. If the write throws, UpdateGameData is skipped, so
                // memory does not run ahead of the disk.
                const GameData data = answer->Record<GameData>(source);
                WriteOrThrow(current->gameDataPath + std::string(SaveManager::Extension),
                             answer->AppConfigText());
                current->UpdateGameData(data);
            } else {
                // The mapped result is dropped; the call is there to throw on an unusable record
                // before the file is replaced. The save manager then gets the JSON itself.
                ReadJson<MainEventInfo>(*answer->appConfig, source);
                WriteOrThrow(current->eventDataFolder + std::string(SaveManager::eventDataName) +
                                 std::string(SaveManager::Extension),
                             answer->AppConfigText());
                current->UpdateEventData(*answer->appConfig);
            }
            // Reached only when the record has been both written and handed over, so failed
            // refreshes are not counted.
            AnalyticsHelper::sendEvent(game ? "updated_config" : "updated_event", std::to_string(appId));
        } else if (answer->code == kCodeNotChanged) {
            LogUtil::Log("file not changed.");
        } else {
            LogUtil::LogError(answer->ErrorLine());
        }
    } catch (const std::exception& e) {
        LogUtil::LogError(e.what());
    }
}

Task<void> ConfigManager::UpdateLevelsAsync(int level) {
    try {
        if (NetSettings::Load().apiHost.empty()) {
            LogUtil::Log("no api host is set; level " + std::to_string(level) + " is not downloaded");
            co_return;
        }
        const SaveManager* save = SaveManager::Instance();
        if (!save) co_return;
        // This reference points into the save manager's data, so it is used only to build the URL,
        // before the request suspends the coroutine.
        const std::optional<LevelUpdate>& update = save->GetGameData().levelUpdate;
        const std::string url = LevelUrl(update ? update->LevelUrlPrefix : std::string(), level);
        LogUtil::Log("update level data file...");
        LogUtil::Log("level url: " + url);

        const WebResult result = co_await WebRequest::Get(url, limits);
        if (!result.success) {
            LogUtil::LogError(result.error);
            co_return;
        }
        const std::string name = std::to_string(level) + std::string(SaveManager::Extension);
        // Loading serves as the check on the download: the parsed level is not kept, and the body
        // is written below exactly as received.
        const LevelLoadResult loaded =
            LevelFiles::Load(std::string_view(result.body), url, ItemDatabaseSO::BuiltIn());
        if (!loaded.ok()) {
            LevelFiles::LogProblems(loaded);
            LogUtil::LogError("downloaded level " + std::to_string(level) +
                              " is not valid; the level is not replaced");
            co_return;
        }
        LogUtil::Log("update level data file successfully");
        const SaveManager* current = SaveManager::Instance();
        // Without a save manager after the request, the level still goes to the Levels folder of
        // the data directory.
        const std::string folder = current ? current->LevelDataFolder() : Paths::DataDirectory() + "/Levels/";
        WriteOrThrow(folder + name, result.body);
        // Broadcast after the write, so a listener that opens the level finds the new file.
        // Without a bus the level is still saved.
        if (EventManager* bus = EventManager::Instance())
            bus->Broadcast<GameEvents::OnLevelDownloaded>(level);
        AnalyticsHelper::sendEvent("updated_level", std::to_string(level));
    } catch (const std::exception& e) {
        LogUtil::LogError(e.what());
    }
}

}  // namespace gf
