// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Time.h"
#include "engine/json/ObjectSerializer.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/Paths.h"
#include "engine/resources/Resources.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "support/EngineFixture.h"
#include "support/SavedUserData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace gf::test {

// Writes the name of every economy event it hears, in order.
struct EventRecorder {
    std::vector<std::string> heard;

    void Coin() { heard.push_back("coin"); }
    void Heart() { heard.push_back("heart"); }
    void Star() { heard.push_back("star"); }
    void Booster() { heard.push_back("booster"); }
    void PowerUp() { heard.push_back("powerup"); }
    void Music() { heard.push_back("music"); }

    void Listen(EventManager* bus) {
        bus->AddHandler<GameEvents::OnCoinAmountChanged>(this, &EventRecorder::Coin);
        bus->AddHandler<GameEvents::OnHeartAmountChanged>(this, &EventRecorder::Heart);
        bus->AddHandler<GameEvents::OnStarAmountChanged>(this, &EventRecorder::Star);
        bus->AddHandler<GameEvents::OnBoosterAmountChanged>(this, &EventRecorder::Booster);
        bus->AddHandler<GameEvents::OnPowerUpAmountChanged>(this, &EventRecorder::PowerUp);
        bus->AddHandler<GameEvents::OnMusicToggle>(this, &EventRecorder::Music);
    }
};

// A save store on real files: a fresh data directory and assets root per test, an event bus,
// and helpers to write the files the store reads and to read back what it wrote.
class MetaFixture : public EngineFixture {
protected:
    MetaFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gf-meta-XXXXXX").string();
        root = mkdtemp(pattern.data());
        dataDir = root + "/data";
        assetsDir = root + "/assets";
        std::filesystem::create_directories(dataDir);
        std::filesystem::create_directories(assetsDir + "/resources");
        Paths::SetDataDirectory(dataDir);
        Resources::SetAssetsRoot(assetsDir);
        LogUtil::SetLogEnabled(true);
        AnalyticsHelper::ClearRecordedEvents();
    }

    ~MetaFixture() override {
        Paths::SetDataDirectory("");
        Resources::SetAssetsRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The bus and the store, as the start scene creates them.
    SaveManager* StartStore(SaveManager::LevelDecoder decoder = {},
                            SaveManager::LevelGenerator generator = {}) {
        if (!EventManager::Instance()) {
            bus = GameObject::Create("EventManager")->AddComponent<EventManager>();
            recorder.Listen(bus);
        }
        return GameObject::Create("SaveManager")->AddComponent<SaveManager>(decoder, generator);
    }

    // Ends the run (every object goes) and starts a new one on the same files.
    SaveManager* RestartStore(SaveManager::LevelDecoder decoder = {},
                              SaveManager::LevelGenerator generator = {}) {
        engine.DestroyAllObjects();
        recorder.heard.clear();
        return StartStore(decoder, generator);
    }

    void WriteText(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(FileSystem::WriteFileAtomic(path, text)) << path;
    }
    void WriteBuiltInGameData(const nlohmann::json& json) {
        WriteText(assetsDir + "/resources/GameData.json", json.dump());
    }
    void WriteDownloadedGameData(const nlohmann::json& json) {
        WriteText(dataDir + "/GameData.json", json.dump());
    }

    std::string UserDataFile() const { return dataDir + "/UserData.json"; }
    UserData SavedUserData() const { return SavedUserDataIn(UserDataFile()); }
    void SaveUserDataFile(const UserData& data) {
        WriteText(UserDataFile(), ObjectSerializer::Serialize(data));
    }
    // Removes the user data file, so that a later look tells whether anything saved.
    void ForgetSavedFile() { std::filesystem::remove(UserDataFile()); }
    bool Saved() const { return FileSystem::Exists(UserDataFile()); }

    int64_t Now() const { return Time::UnixSeconds(); }

    std::string root;
    std::string dataDir;
    std::string assetsDir;
    EventManager* bus = nullptr;
    EventRecorder recorder;
};

}  // namespace gf::test
