// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiMaterial.h"
#include "game/core/PersistentSingleton.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gf {

class BuyItemPanel;
class GameObject;
class RectTransform;
class TapHintPanel;

// Moves the player between the menu and the levels for the whole run: starts the analytics service,
// sends the start-up events and opens the menu, then enters, restarts, fails and finishes levels with
// their save-file bookkeeping. Keeps the level's picked boosters and collected event goal items, and
// opens the pop-up panels that many screens share.
class SceneController : public PersistentSingleton<SceneController> {
public:
    // Builds a panel under the given parent node and returns its object.
    using PanelTemplate = std::function<GameObject*(GameObject* parent)>;
    static constexpr int kShortToastMilliseconds = 2000;
    static constexpr int kLongToastMilliseconds = 4000;
    // Where pop-ups go: the node tagged so in the screens.
    static constexpr const char* kSafeAreaTag = "SafeArea";

    std::map<int, int> CollectedItems;
    bool IsLevelCompleted = false;
    bool IsReturnFromGamePlay = false;
    bool AnalyticsServiceReady = false;
    // Panels shared by the screens (their templates come with the screens).
    // The tap hint last shown; it goes with its scene.
    Handle<TapHintPanel> tapHint;
    BuyItemPanel* buyItemPanel = nullptr;
    // Set by the scene; a Show… whose template is missing logs it and opens nothing.
    PanelTemplate buyHeartPannelPrefab;
    PanelTemplate ratePanelPrefab;
    PanelTemplate feedBackPanelPrefab;
    PanelTemplate toastPanelPrefab;
    PanelTemplate tapHintPanelPrefab;

    void AddBoostersUsed(int id) { _boostersUsedThisLevel.insert(id); }
    void RemoveBoostersUsed(int id) { _boostersUsedThisLevel.erase(id); }
    // The picked boosters, handed over once at level start: none when nothing was picked; else the set
    // is emptied.
    std::optional<std::vector<int>> GetBoostersUsedThisLevel();
    void HandleMainEventGoalRemoved(int itemID, int amount) { CollectedItems[itemID] += amount; }

    void ShowBuyHeartPanel(GameObject* parent);
    void ShowRatePanel(GameObject* parent);
    void ShowFeedBackPanel(GameObject* parent);
    // The finger that points at `target`, under `parent`, looping until any press.
    void ShowTapHintPanel(GameObject* parent, RectTransform* target);
    void HideTapHint();
    // A message over the screen for 4 s (long) or 2 s; several may show at once, each goes by itself.
    void ShowToast(GameObject* parent, const std::string& message, bool longDuration);
    // The grey-scale look of locked icons; each call gives a new material.
    static UiMaterial grayMaterial() { return UiMaterial{std::string(UiMaterial::kGrayShader)}; }
    // The loaded scene's pop-up root, or null.
    static GameObject* SafeArea();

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
    // The panel from `prefab` under `parent`, active; null (and logged) without a template or parent.
    GameObject* Instantiate(const PanelTemplate& prefab, const char* name, GameObject* parent);
    Task<void> HideToastAfter(GameObject* toast, int milliseconds);

    std::set<int> _boostersUsedThisLevel;
};

}  // namespace gf
