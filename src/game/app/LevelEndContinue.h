// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

// Until the level end panels exist: once the level is won or out of moves and its banner shows, the next
// tap (or Return, Space) leaves the level as those panels will: a win moves on to the next level and back
// to the menu, running out of moves fails the level.
class LevelEndContinue : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Next { Stay, NextLevel, Fail };

    void OnLevelCompleted() { _next = Next::NextLevel; }
    void OnNoMovesLeft() { _next = Next::Fail; }

    Next _next = Next::Stay;
};

}  // namespace gf
