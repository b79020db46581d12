// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/SaveManager.h"

namespace gf {

class GameObject;

// Level files decoded and validated by LevelFiles against the built-in item database; problems
// are logged and the file is not used.
SaveManager::LevelDecoder GameLevelDecoder();
// The scene's RandomLevelGenerator, or GenerateLevel seeded from the local time without one.
SaveManager::LevelGenerator GameLevelGenerator();
// The ConfigManager as configuration updater and level downloader.
void WireRemoteConfig(SaveManager& save);

// The SaveManager as the game creates it: the two functions above given at construction (the
// first level is loaded while the component is added) and the remote configuration wired.
SaveManager* AddGameSaveManager(GameObject& object);

}  // namespace gf
