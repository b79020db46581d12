// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

class GameObject;

// The menu's template: the background, the three resource bars along the top of the safe area, the
// game's name, the level button with its card, and the start-up that runs it all.
class MenuScreen {
public:
    // Builds the menu's canvas and returns it.
    static GameObject* Create();
};

}  // namespace gf
