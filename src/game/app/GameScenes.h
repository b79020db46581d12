// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Engine.h"

#include <vector>

namespace gf {

// The three scenes, loaded whole by index.
enum SceneIndex { kStartScene = 0, kMenuScene = 1, kGameScene = 2 };

class LevelManager;

// The scene builders of the game, in index order.
std::vector<SceneDefinition> GameScenes();

// Gives the level its end-of-level banners, tap-to-skip catcher and hint bubble.
void AttachLevelScreens(LevelManager& level);

}  // namespace gf
