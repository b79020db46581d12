// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/BuildInfo.h"

#include <functional>
#include <string>
#include <string_view>

namespace gf {

// The process-wide debug switches, decided once before the first scene loads from the
// build type and the tester's marker files on shared storage.
class MyApp {
public:
    static constexpr std::string_view kTestMarker = "xxpebbleton_testxx";
    static constexpr std::string_view kLogMarker = "xxpebbleton_logxx";
    static constexpr std::string_view kTestConfigMarker = "xxpebbleton_testconfigxx";
    static constexpr int kAnalyticsAppId = 16;

    static bool DebugMode;
    static bool LogMode;

    // What the start-up hook needs from the platform; the services are optional.
    struct Startup {
        std::string sharedStorageDirectory;
        bool debugBuild = BuildInfo::kDebugBuild;
        std::function<void(int appId, const std::string& channel)> initAnalyticsBridge;
        std::function<void(bool enabled)> setAnalyticsBridgeLog;
        std::function<void()> initAdManager;
    };

    // Before the first scene: switches, analytics bridge, advert manager.
    static void BeforeFirstSceneLoaded(const Startup& startup);
    static void AfterFirstSceneLoaded();
    static void OnRuntimeMethodLoad();

    static bool MarkerExists(const std::string& sharedStorageDirectory, std::string_view marker);
    // Remote configuration asks for the test application id: debug build or marker file.
    static bool UseTestConfig(const std::string& sharedStorageDirectory,
                              bool debugBuild = BuildInfo::kDebugBuild);
};

}  // namespace gf
