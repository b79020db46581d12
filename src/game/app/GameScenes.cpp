// SPDX-License-Identifier: MIT
#include "game/app/GameScenes.h"

#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "game/app/CameraSizeAdjuster.h"
#include "game/app/InGameScreen.h"
#include "game/app/InGameSettingsButton.h"
#include "game/app/InputManager.h"
#include "game/app/LevelEndPanels.h"
#include "game/app/LevelScreens.h"
#include "game/app/MenuScreen.h"
#include "game/app/PostProcessingManager.h"
#include "game/app/SceneController.h"
#include "game/audio/AudioManager.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"
#include "game/level/RandomLevelGenerator.h"
#include "game/meta/SaveManagerWiring.h"
#include "game/meta/TimeManager.h"
#include "game/turn/LevelManager.h"
#include "game/ui/QuitLevelPanel.h"
#include "game/ui/TapHintPanel.h"
#include "game/ui/ToastPanel.h"

#include <optional>

namespace gf {
namespace {

// Builds the Start, Menu and Game scenes in code by creating objects and adding their components.
// The start scene makes the managers, among them the SceneController that the game scene later
// asks for through Instance. The game scene sets up camera, pool and input first, then the level,
// then the screens and panels that go with it.
template <typename Manager>
Manager* CreateManager(const char* name) {
    return GameObject::Create(name)->AddComponent<Manager>();
}

void BuildStartScene() {
    // Components such as CoinResourceBar skip subscribing if no bus exists when they are enabled,
    // so the EventManager is created ahead of the others.
    CreateManager<EventManager>("EventManager");
    AddGameSaveManager(*GameObject::Create("SaveManager"));
    CreateManager<AudioManager>("AudioManager");
    CreateManager<TimeManager>("TimeManager");
    CreateManager<RandomLevelGenerator>("RandomLevelGenerator");
    auto* flow = CreateManager<SceneController>("SceneController");
    // These hand over the creating functions themselves; no panel is built here.
    flow->toastPanelPrefab = ToastPanel::Create;
    flow->tapHintPanelPrefab = TapHintPanel::Create;
}

void BuildMenuScene() {
    // Reports screen touches only; while the player input is locked (the coin payout) it switches the
    // menu's buttons off.
    GameObject::Create("InputManager")->AddComponent<InputManager>()->_isMainMenu = true;
    MenuScreen::Create();
}

void BuildGameScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>();
    // Shares the camera's object, so its Start finds this camera before trying Camera::main().
    // Until a level is initialized it fits the normal play area, and its Update refits once the
    // real board is known.
    camera->AddComponent<CameraSizeAdjuster>();
    GameObject* post = GameObject::Create("PostProcessing");
    post->AddComponent<PostProcessVolume>();
    post->AddComponent<PostProcessingManager>();
    GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    GameObject::Create("InputManager")->AddComponent<InputManager>();

    // The level root carries the grid, so its boards and cells move together.
    GameObject* root = GameObject::Create("Level");
    root->AddComponent<LevelGrid>();
    auto* level = root->AddComponent<LevelManager>();
    // Runs when the source is called, not while the scene is built, so it reads the boosters as
    // they stand then. Without a SceneController it yields nullopt.
    level->preLevelBoosterSource = [] {
        SceneController* flow = SceneController::Instance();
        return flow ? flow->GetBoostersUsedThisLevel() : std::nullopt;
    };
    LevelScreens::Attach(*level)->inGameUI = InGameScreen::Create();
    // The pop-ups get a canvas of their own above the in-game screen, with the dimming behind them.
    LevelEndPanels::Create();
    // The search can find only a button that already exists, so it follows the creation of the
    // screens. Without one, no quit panel is made.
    if (auto* settings = Engine::Current()->FindObjectOfType<InGameSettingsButton>(true))
        settings->_quitLevelPanel = QuitLevelPanel::Create(SceneController::SafeArea())->gameObject();
}

}  // namespace

// The position in this list is the scene's index and must match SceneIndex: Start 0, Menu 1, Game
// 2. Reorder both together.
std::vector<SceneDefinition> GameScenes() {
    return {{"Start", BuildStartScene}, {"Menu", BuildMenuScene}, {"Game", BuildGameScene}};
}

}  // namespace gf
