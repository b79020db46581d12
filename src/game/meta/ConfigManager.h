// SPDX-License-Identifier: MIT
#pragma once

#include "engine/http/WebRequest.h"
#include "engine/tasks/Task.h"
#include "game/core/MyApp.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gf {

// Fetches the game configuration, the main event definition and new level files from the
// publisher's configuration service, and hands them to the SaveManager, which decides by version
// whether they replace the records in use. The service's address is NetSettings::apiHost; without
// one nothing is requested. Failures are logged and change nothing.
class ConfigManager {
public:
    static constexpr int kGameDataModule = 4;
    static constexpr int kEventModule = 5;
    static constexpr int kAppId = MyApp::kAnalyticsAppId;
    static constexpr int kTestAppId = 99;
    static constexpr int kCodeNewRecord = 0;
    static constexpr int kCodeNotChanged = 9029;
    static constexpr std::string_view kConfigPath = "/user/common/config";

    static ConfigManager& Instance();

    // Fire and forget: each starts its routine, which runs on by itself.
    void Update();
    void UpdateEvent();
    void UpdateLevels(int level);

    // The routines behind them, for callers that wait for the outcome.
    Task<void> UpdateAsync();
    Task<void> UpdateEventAsync();
    Task<void> UpdateLevelsAsync(int level);

    // 99 in a debug build or with the test-config marker on shared storage, 16 otherwise.
    static int AppId();
    // apiHost (a trailing "/" dropped) + the configuration path + the query, keys in the service's order.
    static std::string ConfigUrl(std::string_view apiHost, int appId, int moduleId, int64_t fileVersion,
                                 int packageVersion, int bucketId);
    // The prefix, "/" unless it ends with one, the level number and ".json".
    static std::string LevelUrl(std::string_view prefix, int level);

    // Time-outs and the size limit of every request (tests shorten them).
    WebRequest::Limits limits;

private:
    ConfigManager() = default;
    Task<void> UpdateRecord(int moduleId);
};

}  // namespace gf
