// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

class RectTransform;

// The stretch of the level path around the current level that the menu shows above its level button:
// the level before (done), the current one lit up, and the next two still locked, joined by dots.
class LevelPath {
public:
    static constexpr int kLevelsAhead = 2;

    static RectTransform* Create(RectTransform* safeArea, int currentLevel);
};

}  // namespace gf
