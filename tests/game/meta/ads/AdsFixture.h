// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Paths.h"
#include "game/core/EventManager.h"
#include "game/core/MyApp.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/meta/ads/AdManager.h"
#include "game/meta/ads/IAdSdk.h"
#include "game/meta/ads/IAdSdkListener.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gf::test {

// An ad SDK the test answers for: it writes down what it is asked, and the test fires the callbacks.
class ScriptedAdSdk : public IAdSdk {
public:
    struct Request {
        std::string what;  // "load", "show"
        std::string adUnitId;
        double at;  // seconds of the engine's clock
        bool operator==(const Request&) const = default;
    };

    void SetInitializedCallback(std::function<void(bool)> callback) override {
        onInitialized = std::move(callback);
    }
    void InitializeSdk() override { started = true; }
    void SetVerboseLogging(bool enabled) override { verbose = enabled; }
    void SetListener(IAdSdkListener* value) override { listener = value; }
    void Load(AdKind, const std::string& adUnitId) override { Note("load", adUnitId); }
    bool IsReady(AdKind, const std::string& adUnitId) const override { return adUnitId == readyUnit; }
    void ShowInterstitial(const std::string& adUnitId) override { Note("show", adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& label) override {
        Note("show " + label, adUnitId);
    }
    void ShowMediationDebugger() override {}

    std::vector<std::string> Loads() const {
        std::vector<std::string> units;
        for (const Request& r : requests)
            if (r.what == "load") units.push_back(r.adUnitId);
        return units;
    }

    std::function<void(bool)> onInitialized;
    IAdSdkListener* listener = nullptr;
    bool started = false;
    bool verbose = false;
    std::string readyUnit;
    std::vector<Request> requests;

private:
    void Note(std::string what, const std::string& adUnitId) {
        requests.push_back({std::move(what), adUnitId, Time::realtimeSinceStartup()});
    }
};

// A headless engine, the shipped placements and a fresh analytics record; `ads` is the manager under
// test (not the process's), on an SDK the test chooses.
class AdsFixture : public EngineFixture {
protected:
    static constexpr const char* kIntUnit = "house-interstitial-1";
    static constexpr const char* kRewardUnit = "house-rewarded-1";

    AdsFixture() { AnalyticsHelper::ClearRecordedEvents(); }
    ~AdsFixture() override {
        if (dataDir.empty()) return;
        Paths::SetDataDirectory("");
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    // The manager goes before the engine: its SDK may still hold objects of the scene.
    void TearDown() override {
        ads.reset();
        EngineFixture::TearDown();
    }

    // A save store on a fresh data folder, as the start scene makes it.
    SaveManager* StartStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gf-ads-XXXXXX").string();
        dataDir = mkdtemp(pattern.data());
        Paths::SetDataDirectory(dataDir);
        GameObject::Create("EventManager")->AddComponent<EventManager>();
        return GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    }

    // Starts the manager on the scripted SDK, which reports a successful start at once, and runs until the
    // first loads are asked for.
    ScriptedAdSdk& StartScripted() {
        auto sdk = std::make_unique<ScriptedAdSdk>();
        ScriptedAdSdk& scripted = *sdk;
        ads->SetSdk(std::move(sdk));
        ads->Init();
        scripted.onInitialized(true);
        // The first loads go out at the end of the start-up wait under way.
        RunSeconds(0.2);
        return scripted;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const AnalyticsHelper::Event& e : AnalyticsHelper::RecordedEvents())
            names.push_back(e.name + " " + e.label);
        return names;
    }

    std::unique_ptr<AdManager> ads = std::make_unique<AdManager>();
    std::string dataDir;
};

}  // namespace gf::test
