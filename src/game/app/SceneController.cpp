// SPDX-License-Identifier: MIT
#include "game/app/SceneController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/Text.h"
#include "game/app/AnalyticsService.h"
#include "game/app/GameScenes.h"
#include "game/board/ItemIds.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/ui/TapHintPanel.h"

#include <spdlog/fmt/fmt.h>

namespace gf {

// Carries the run from launch through each change between menu and level. Awake sends the start-up
// events and loads the menu; after that the handlers added in OnEnable react to game events,
// settling the save file and the public flags before they ask for a scene. The picked booster ids
// are shared between these steps: events fill the set, entering or restarting a level charges it,
// and GetBoostersUsedThisLevel empties it. Panels and toasts are all built through Instantiate.
std::string SceneController::EnterGameLabel(double seconds) { return fmt::format("{:.2f}", seconds); }

std::string SceneController::ScreenSizeLabel(int width, int height) {
    return fmt::format("{}_{}", height, width);
}

void SceneController::Awake() {
    // The base call comes first because it settles which copy is the stored one, and the test
    // below depends on that.
    PersistentSingleton<SceneController>::Awake();
    // A duplicate copy is being destroyed; the run has started already.
    if (StoredInstance() != this) return;
    const double sinceLaunch = Time::realtimeSinceStartup();
    LogUtil::LogFormat("enter_game in {0} seconds", static_cast<float>(sinceLaunch));
    // Forget lets this run on its own, so the menu loads without waiting for the service. The two
    // events below may therefore go out before AnalyticsServiceReady is set.
    StartAnalyticsService().Forget();
    AnalyticsHelper::sendEventSdkOnly("enter_game", EnterGameLabel(sinceLaunch));
    AnalyticsHelper::sendEventSdkOnly("screen_size", ScreenSizeLabel(Screen::width(), Screen::height()));
    SceneManager::LoadScene(kMenuScene);
}

void SceneController::OnEnable() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->AddHandler<GameEvents::OnPlayButtonPressed>(this, &SceneController::SwitchToGameScene);
    bus->AddHandler<GameEvents::OnBoosterUsed>(this, &SceneController::AddBoostersUsed);
    bus->AddHandler<GameEvents::OnBoosterRemoved>(this, &SceneController::RemoveBoostersUsed);
    bus->AddHandler<GameEvents::OnMainEventGoalRemoval>(this, &SceneController::HandleMainEventGoalRemoved);
    bus->AddHandler<GameEvents::OnLevelRestart>(this, &SceneController::HandleRestart);
    bus->AddHandler<GameEvents::OnLevelFailed>(this, &SceneController::HandleLevelFailed);
    bus->AddHandler<GameEvents::OnReturnToMainMenu>(this, &SceneController::HandleReturnToMainMenu);
    bus->AddHandler<GameEvents::OnLevelCompleted>(this, &SceneController::HandleLevelCompleted);
}

// Mirrors OnEnable pair by pair. A handler added there needs its removal here, or the bus would
// keep calling a disabled controller.
void SceneController::OnDisable() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->RemoveHandler<GameEvents::OnPlayButtonPressed>(this, &SceneController::SwitchToGameScene);
    bus->RemoveHandler<GameEvents::OnBoosterUsed>(this, &SceneController::AddBoostersUsed);
    bus->RemoveHandler<GameEvents::OnBoosterRemoved>(this, &SceneController::RemoveBoostersUsed);
    bus->RemoveHandler<GameEvents::OnMainEventGoalRemoval>(this,
                                                           &SceneController::HandleMainEventGoalRemoved);
    bus->RemoveHandler<GameEvents::OnLevelRestart>(this, &SceneController::HandleRestart);
    bus->RemoveHandler<GameEvents::OnLevelFailed>(this, &SceneController::HandleLevelFailed);
    bus->RemoveHandler<GameEvents::OnReturnToMainMenu>(this, &SceneController::HandleReturnToMainMenu);
    bus->RemoveHandler<GameEvents::OnLevelCompleted>(this, &SceneController::HandleLevelCompleted);
}

// Nothing listens for scene unloads: a scene's objects free their memory as they are destroyed, so there
// is no garbage to collect afterwards.

Task<void> SceneController::StartAnalyticsService() {
    LogUtil::Log("starting the analytics service");
    const AnalyticsService::DependencyStatus status = co_await AnalyticsService::CheckAndFixDependencies();
    // On failure the ready flag stays false and no login is sent, but the game itself goes on.
    if (status != AnalyticsService::DependencyStatus::Available) {
        LogUtil::LogError(fmt::format("Could not resolve all analytics service dependencies: {}",
                                      AnalyticsService::StatusName(status)));
        co_return;
    }
    AnalyticsServiceReady = true;
    AnalyticsService::SetUncaughtExceptionsFatal(true);
    AnalyticsService::SetCrashUserId(std::to_string(AnalyticsHelper::getUserId()));
    InitializeAnalyticsService();
}

void SceneController::InitializeAnalyticsService() {
    // Collection goes on first, so the login event is logged with it enabled and under the user id
    // set in between.
    AnalyticsService::SetCollectionEnabled(true);
    AnalyticsService::SetUserId(std::string(AnalyticsService::kDeviceUniqueIdentifier));
    AnalyticsService::LogEvent("login");
    LogUtil::Log("analytics service: login sent");
}

std::optional<std::vector<int>> SceneController::GetBoostersUsedThisLevel() {
    if (_boostersUsedThisLevel.empty()) return std::nullopt;
    // The ids come out of a set, so each appears once and in ascending order. Clearing the set
    // also means that a later restart does not charge them again.
    std::vector<int> boosters(_boostersUsedThisLevel.begin(), _boostersUsedThisLevel.end());
    _boostersUsedThisLevel.clear();
    return boosters;
}

void SceneController::ChargeBoostersUsed() {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    // The set is left filled, since the ids still have to be fetched through
    // GetBoostersUsedThisLevel; until that happens, another call here charges them once more.
    for (int id : _boostersUsedThisLevel) save->AdjustBoosterAmount(id, -1);
}

void SceneController::SwitchToGameScene() {
    SaveManager* save = SaveManager::Instance();
    if (save) AnalyticsHelper::sendEvent("enter_level", save->CurrentLevel());
    ChargeBoostersUsed();
    if (save) {
        // Below the level that unlocks the rocket booster, every level starts with a TNT and a rocket;
        // added after the charge, so they are free.
        const auto& unlock = save->GetGameData().unlockLevel;
        const auto threshold = unlock.find(ItemIds::kHorizontalRocket);
        // The comparison is strict: with an unlock level of 9, level 8 still gets the free pair
        // and level 9 does not. Without an entry in the table nothing is given. A TNT the player
        // had already picked stays a single entry, because the set ignores duplicates.
        if (threshold != unlock.end() && save->GetCurrentLevel() < threshold->second) {
            _boostersUsedThisLevel.insert({ItemIds::kTnt, ItemIds::kHorizontalRocket});
        }
    }
    CollectedItems.clear();
    SceneManager::LoadScene(kGameScene);
}

// Drops the goal items of the abandoned try and charges the boosters picked since the last
// hand-over. Unlike SwitchToGameScene it adds no free pair, and it takes no heart.
void SceneController::HandleRestart() {
    CollectedItems.clear();
    IsLevelCompleted = false;
    ChargeBoostersUsed();
    SceneManager::LoadScene(kGameScene);
}

void SceneController::HandleLevelFailed() {
    SaveManager* save = SaveManager::Instance();
    if (save) AnalyticsHelper::sendEvent("level_failed", save->CurrentLevel());
    CollectedItems.clear();
    IsLevelCompleted = false;
    // The reward and the heart are settled before the menu is requested, so what it reads from the
    // save is already up to date.
    if (save) {
        save->ResetCoinReward();
        save->AdjustHeartAmount(-1);
    }
    IsReturnFromGamePlay = true;
    SceneManager::LoadScene(kMenuScene);
}

void SceneController::HandleLevelCompleted() {
    if (SaveManager* save = SaveManager::Instance()) {
        // Saved at once, because nothing else here writes the save. No scene is loaded either; the
        // move to the menu comes with OnReturnToMainMenu.
        save->userData().playAgainCount = 0;
        save->SaveUserData();
    }
    IsLevelCompleted = true;
}

// Keeps CollectedItems, where HandleLevelFailed clears them. This class empties them only when a
// level is entered, restarted or failed, so they are still there once the menu has loaded.
void SceneController::HandleReturnToMainMenu() {
    IsLevelCompleted = true;
    IsReturnFromGamePlay = true;
    SceneManager::LoadScene(kMenuScene);
}

GameObject* SceneController::SafeArea() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindWithTag(kSafeAreaTag) : nullptr;
}

GameObject* SceneController::Instantiate(const PanelTemplate& prefab, const char* name, GameObject* parent) {
    if (!prefab || !parent) {
        // When both are missing, the message names the template.
        LogUtil::LogError(
            fmt::format("cannot show the {}: {}", name, prefab ? "no parent node" : "no template"));
        return nullptr;
    }
    GameObject* panel = prefab(parent);
    // A template may return null. That is passed on, and ShowTapHintPanel and ShowToast test for
    // it before they use the panel.
    if (panel) panel->SetActive(true);
    return panel;
}

void SceneController::ShowBuyHeartPanel(GameObject* parent) {
    Instantiate(buyHeartPannelPrefab, "buy heart panel", parent);
}

void SceneController::ShowRatePanel(GameObject* parent) {
    Instantiate(ratePanelPrefab, "rate panel", parent);
}

void SceneController::ShowFeedBackPanel(GameObject* parent) {
    Instantiate(feedBackPanelPrefab, "feedback panel", parent);
}

void SceneController::ShowTapHintPanel(GameObject* parent, RectTransform* target) {
    GameObject* panel = Instantiate(tapHintPanelPrefab, "tap hint", parent);
    TapHintPanel* hint = panel ? panel->GetComponent<TapHintPanel>() : nullptr;
    // Assigned even when null, so after a failed attempt HideTapHint does not act on an earlier
    // hint.
    tapHint = hint;
    if (hint) hint->Play(target);
}

void SceneController::HideTapHint() {
    // The handle gives null once the hint has gone with its scene, so a late call does nothing.
    if (TapHintPanel* hint = tapHint.Get()) hint->gameObject()->SetActive(false);
}

void SceneController::ShowToast(GameObject* parent, const std::string& message, bool longDuration) {
    GameObject* toast = Instantiate(toastPanelPrefab, "toast", parent);
    if (!toast) return;
    if (Text* text = toast->GetComponentInChildren<Text>(true)) text->text = message;
    // ShowToast returns at once while the wait runs as its own task, bound to this controller.
    // Each toast has a separate task, so a second message does not cut the first one short.
    HideToastAfter(toast, longDuration ? kLongToastMilliseconds : kShortToastMilliseconds)
        .BindTo(this)
        .Forget();
}

Task<void> SceneController::HideToastAfter(GameObject* toast, int milliseconds) {
    // A scene load may take the toast with it before its time is up.
    const Handle<GameObject> shown(toast);
    co_await Tasks::Delay(milliseconds);
    if (GameObject* still = shown.Get()) {
        // Hidden first, so the toast is off the screen even if its destruction is carried out
        // later.
        still->SetActive(false);
        GameObject::Destroy(still);
    }
}

}  // namespace gf
