// SPDX-License-Identifier: MIT
#include "game/core/MyApp.h"

#include "engine/log/Log.h"
#include "game/core/LogUtil.h"

#include <filesystem>

namespace gf {

// Combines marker files on shared storage with the build type, so that placing a file can switch
// on in a release build what a debug build has anyway. BeforeFirstSceneLoaded stores the results
// in the two statics, then hands the log switch to LogUtil before it starts the optional services.
// The other two hooks only write a log line.
bool MyApp::DebugMode = false;
bool MyApp::LogMode = false;

bool MyApp::MarkerExists(const std::string& sharedStorageDirectory, std::string_view marker) {
    // With an error code, exists returns false on a failed lookup instead of throwing, so
    // unreadable storage counts as no marker.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(sharedStorageDirectory) / marker, error);
}

bool MyApp::UseTestConfig(const std::string& sharedStorageDirectory, bool debugBuild) {
    return debugBuild || MarkerExists(sharedStorageDirectory, kTestConfigMarker);
}

void MyApp::BeforeFirstSceneLoaded(const Startup& startup) {
    Log::Info("Before first Scene loaded");
    const bool logMarker = MarkerExists(startup.sharedStorageDirectory, kLogMarker);
    DebugMode = startup.debugBuild || MarkerExists(startup.sharedStorageDirectory, kTestMarker);
    LogMode = startup.debugBuild || logMarker;
    LogUtil::SetLogEnabled(LogMode);
    // Calling an empty std::function throws, so each service is tested before use.
    if (startup.initAnalyticsBridge) startup.initAnalyticsBridge(kAnalyticsAppId, "");
    // The bridge's own log follows the marker file only, even in debug builds.
    if (startup.setAnalyticsBridgeLog) startup.setAnalyticsBridgeLog(logMarker);
    if (startup.initAdManager) startup.initAdManager();
}

void MyApp::AfterFirstSceneLoaded() { Log::Info("After first Scene loaded"); }

void MyApp::OnRuntimeMethodLoad() { Log::Info("RuntimeMethodLoad: After first Scene loaded"); }

}  // namespace gf
