// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

class LevelPanel;
class RectTransform;

// The menu's level button and the card it opens: a ribbon with the level's name, a window onto the
// level's background, its goals and the play button, which sits where the level button was so that
// two taps in one place start the level.
class LevelPanelTemplate {
public:
    static LevelPanel* Create(RectTransform* safeArea);
};

}  // namespace gf
