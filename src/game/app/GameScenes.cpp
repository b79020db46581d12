// SPDX-License-Identifier: MIT
#include "game/app/GameScenes.h"

#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "game/app/CameraSizeAdjuster.h"
#include "game/app/InputManager.h"
#include "game/app/LevelHud.h"
#include "game/app/LevelScreens.h"
#include "game/app/PostProcessingManager.h"
#include "game/app/TitleScreen.h"
#include "game/audio/AudioManager.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"
#include "game/level/RandomLevelGenerator.h"
#include "game/meta/SaveManagerWiring.h"
#include "game/meta/TimeManager.h"
#include "game/turn/LevelManager.h"

namespace gf {
namespace {

// Opens the player's current level once the start scene is up. (The menu takes this over later.)
class OpenCurrentLevel : public Component {
protected:
    void Start() override { SceneManager::LoadScene(kGameScene); }
};

template <typename Manager>
Manager* CreateManager(const char* name) {
    return GameObject::Create(name)->AddComponent<Manager>();
}

void BuildStartScene() {
    CreateManager<EventManager>("EventManager");
    AddGameSaveManager(*GameObject::Create("SaveManager"));
    CreateManager<AudioManager>("AudioManager");
    CreateManager<TimeManager>("TimeManager");
    CreateManager<RandomLevelGenerator>("RandomLevelGenerator");
    GameObject::Create("StartFlow")->AddComponent<OpenCurrentLevel>();
}

void BuildMenuScene() { GameObject::Create("TitleScreen")->AddComponent<TitleScreen>(); }

void BuildGameScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>();
    camera->AddComponent<CameraSizeAdjuster>();
    GameObject* post = GameObject::Create("PostProcessing");
    post->AddComponent<PostProcessVolume>();
    post->AddComponent<PostProcessingManager>();
    GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    GameObject::Create("InputManager")->AddComponent<InputManager>();

    // The level root carries the grid, so its boards and cells move together.
    GameObject* root = GameObject::Create("Level");
    root->AddComponent<LevelGrid>();
    LevelScreens::Attach(*root->AddComponent<LevelManager>());
    GameObject::Create("Hud")->AddComponent<LevelHud>();
}

}  // namespace

std::vector<SceneDefinition> GameScenes() {
    return {{"Start", BuildStartScene}, {"Menu", BuildMenuScene}, {"Game", BuildGameScene}};
}

}  // namespace gf
