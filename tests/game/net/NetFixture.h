// SPDX-License-Identifier: MIT
#pragma once

#include "engine/http/FrameWaiting.h"
#include "engine/http/LoopbackServer.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/Paths.h"
#include "engine/resources/Resources.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/ConfigManager.h"
#include "game/meta/NetSettings.h"
#include "game/meta/SaveManager.h"
#include "game/meta/SaveManagerWiring.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace gf::test {

// Hears the level numbers of OnLevelDownloaded.
struct DownloadRecorder {
    std::vector<int> levels;
    void Downloaded(int level) { levels.push_back(level); }
};

// A game with its save store on real files and a configuration service on loopback: a fresh data
// folder, an assets folder holding the real item database and generator settings next to a
// built-in configuration and event the test writes, and "settings.json" pointing at the server.
// Handlers answer from `answers` (path -> body); the server is started by StartGame().
class NetFixture : public EngineFixture {
protected:
    NetFixture() {
        const std::string realAssets = Resources::AssetsRoot();
        std::string pattern = (std::filesystem::temp_directory_path() / "gf-net-XXXXXX").string();
        root = mkdtemp(pattern.data());
        dataDir = root + "/data";
        assetsDir = root + "/assets";
        std::filesystem::create_directories(dataDir);
        std::filesystem::create_directories(assetsDir + "/resources/Events");
        std::filesystem::copy(realAssets + "/data", assetsDir + "/data",
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(assetsDir + "/levels");
        std::filesystem::copy(realAssets + "/levels/1.json", assetsDir + "/levels/1.json");
        validLevel = FileSystem::ReadText(realAssets + "/levels/1.json").value_or("");
        Paths::SetDataDirectory(dataDir);
        Resources::SetAssetsRoot(assetsDir);
        LogUtil::SetLogEnabled(true);
        AnalyticsHelper::ClearRecordedEvents();
        NetSettings::apiHostOverride.reset();
        limits = ConfigManager::Instance().limits;
        ConfigManager::Instance().limits.connectTimeoutMs = 1000;
        ConfigManager::Instance().limits.totalTimeoutMs = 1000;
        builtInGameData = {{"file_version", 5},
                           {"NumberOfLevels", 3},
                           {"levelUpdate", {{"LevelUrlPrefix", "unused"}, {"LevelVersions", {{"2", 1}}}}}};
        builtInEvent = {{"file_version", 3}, {"eventDuration", 100}};
    }

    ~NetFixture() override {
        ConfigManager::Instance().limits = limits;
        NetSettings::apiHostOverride.reset();
        Paths::SetDataDirectory("");
        Resources::SetAssetsRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void TearDown() override {
        server.Stop();
        EngineFixture::TearDown();
    }

    // Serves `answers` (by path), writes the built-in records and the settings, and creates the
    // event bus and the SaveManager as the game does.
    SaveManager* StartGame(bool withApiHost = true) {
        server.server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            std::string body;
            {
                std::lock_guard lock(answersMutex);
                const auto it = answers.find(request.path);
                if (it == answers.end()) {
                    response.status = 404;
                    return;
                }
                body = it->second;
            }
            if (body == kHang) {
                server.Hang();
                return;
            }
            if (body == kServerError) {
                response.status = 500;
                response.set_content("{\"code\": 0}", "application/json");
                return;
            }
            response.set_content(body, "application/json");
        });
        server.Start();
        WriteText(assetsDir + "/resources/GameData.json", builtInGameData.dump());
        WriteText(assetsDir + "/resources/Events/MainEvent.json", builtInEvent.dump());
        if (withApiHost)
            WriteText(dataDir + "/settings.json", nlohmann::json{{"apiHost", server.Url()}}.dump());
        bus = GameObject::Create("EventManager")->AddComponent<EventManager>();
        bus->AddHandler<GameEvents::OnLevelDownloaded>(&downloads, &DownloadRecorder::Downloaded);
        SaveManager* save = AddGameSaveManager(*GameObject::Create("SaveManager"));
        // Level downloads are off in development builds; the tests look at them in every build.
        save->developmentBuild = false;
        // A release build also starts the periodic refresh; the tests send their requests themselves
        // (WireRemoteConfig gives the refresh back).
        save->SetConfigUpdater({});
        return save;
    }

    // Runs frames until the routine has ended; fails the test when it never does.
    void Finish(Task<void> routine) {
        ASSERT_TRUE(RunFramesUntil(engine, [&] { return routine.IsCompleted(); }))
            << "the routine never ended";
    }

    // Runs frames until the server has been asked `count` requests.
    void WaitForRequests(size_t count) {
        ASSERT_TRUE(RunFramesUntil(engine, [&] { return server.Requests().size() >= count; }));
    }

    void Answer(const std::string& path, const std::string& body) {
        std::lock_guard lock(answersMutex);
        answers[path] = body;
    }

    static std::string ConfigAnswerText(const nlohmann::json& appConfig) {
        return nlohmann::json{{"code", 0}, {"data", {{"app_config", appConfig}}}}.dump();
    }

    void WriteText(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(FileSystem::WriteFileAtomic(path, text)) << path;
    }
    std::optional<std::string> ReadText(const std::string& path) const { return FileSystem::ReadText(path); }

    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        for (const AnalyticsHelper::Event& event : AnalyticsHelper::RecordedEvents())
            names.push_back(event.name);
        return names;
    }

    static constexpr const char* kHang = "<hang>";
    static constexpr const char* kServerError = "<500>";

    std::string root;
    std::string dataDir;
    std::string assetsDir;
    std::string validLevel;
    nlohmann::json builtInGameData;
    nlohmann::json builtInEvent;
    std::mutex answersMutex;
    std::map<std::string, std::string> answers;
    DownloadRecorder downloads;
    EventManager* bus = nullptr;
    LoopbackServer server;
    WebRequest::Limits limits;
};

}  // namespace gf::test
