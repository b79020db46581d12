// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "game/meta/EventProgressData.h"
#include "game/meta/GameData.h"
#include "game/meta/MainEventInfo.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace gf {

class Component;

// The configuration records in use, the game configuration and the main event definition, and
// their refresh from the service. A download replaces a built-in record, and a record arriving
// later replaces the one in use, only with a strictly greater file_version.
class ConfigStore {
public:
    // Seconds between two refreshes.
    static constexpr int kRefreshSeconds = 1800;

    // Runs the refresh (the network part); empty does nothing.
    void SetUpdater(std::function<void()> updater) { _updater = std::move(updater); }
    void Refresh();
    // The first refresh 0.1 seconds from now, then one every kRefreshSeconds until `owner` is destroyed.
    void StartRefreshing(Component& owner);

    // `downloaded`: the downloaded file, which need not exist; an unreadable one is ignored silently.
    void LoadGameData(const std::string& downloaded);
    // As LoadGameData, against the built-in `resource`; a broken file is logged.
    void LoadMainEvent(const std::string& downloaded, const std::string& resource);

    const GameData& GetGameData() const { return _gameData; }
    // False when the record is not newer than the one in use.
    bool UpdateGameData(const GameData& gameData);

    // The main event definition as plain JSON, for the event code to map onto its record.
    const std::optional<nlohmann::json>& GetMainEventData() const { return _mainEventData; }
    const MainEventInfo& GetMainEventInfo() const { return _mainEventInfo; }
    // A definition is loaded and its event has not run out.
    bool HasMainEvent() const { return _hasMainEvent; }
    // Leaves HasMainEvent() as it is: a new definition neither opens nor reopens the event.
    void UpdateEventData(const nlohmann::json& eventData);
    // Closes the event once `now` is past its duration from the player's start.
    void EndMainEventIfOver(int64_t now, const EventProgressData& progress);

private:
    Task<void> RefreshLoop(CancellationToken token);

    std::function<void()> _updater;
    CancellationTokenSource _refresh;
    GameData _gameData;
    std::optional<nlohmann::json> _mainEventData;
    MainEventInfo _mainEventInfo;
    bool _hasMainEvent = false;
};

}  // namespace gf
