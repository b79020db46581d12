// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Engine.h"

#include <vector>

namespace gf {

// The three scenes, loaded whole by index.
enum SceneIndex { kStartScene = 0, kMenuScene = 1, kGameScene = 2 };

// The scene builders of the game, in index order.
std::vector<SceneDefinition> GameScenes();

}  // namespace gf
