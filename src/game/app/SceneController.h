// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/Task.h"
#include "game/core/PersistentSingleton.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gf {

class BuyItemPanel;
class TapHintPanel;

// Moves the player between the menu and the levels for the whole run: starts the analytics service,
// sends the start-up events and opens the menu, then enters, restarts, fails and finishes levels with
// their save-file bookkeeping. Keeps the level's picked boosters and collected event goal items.
class SceneController : public PersistentSingleton<SceneController> {
public:
    std::map<int, int> CollectedItems;
    bool IsLevelCompleted = false;
    bool IsReturnFromGamePlay = false;
    bool AnalyticsServiceReady = false;
    // Panels shared by the screens (their templates come with the screens).
    TapHintPanel* tapHint = nullptr;
    BuyItemPanel* buyItemPanel = nullptr;

    void AddBoostersUsed(int id) { _boostersUsedThisLevel.insert(id); }
    void RemoveBoostersUsed(int id) { _boostersUsedThisLevel.erase(id); }
    // The picked boosters, handed over once at level start: none when nothing was picked; else the set
    // is emptied.
    std::optional<std::vector<int>> GetBoostersUsedThisLevel();
    void HandleMainEventGoalRemoved(int itemID, int amount) { CollectedItems[itemID] += amount; }

    // The start-up labels: seconds with two decimals and a point; "{height}_{width}".
    static std::string EnterGameLabel(double seconds);
    static std::string ScreenSizeLabel(int width, int height);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<void> StartAnalyticsService();
    void InitializeAnalyticsService();
    void SwitchToGameScene();
    void HandleRestart();
    void HandleLevelFailed();
    void HandleLevelCompleted();
    void HandleReturnToMainMenu();
    // One of each picked booster leaves the inventory.
    void ChargeBoostersUsed();

    std::set<int> _boostersUsedThisLevel;
};

}  // namespace gf
