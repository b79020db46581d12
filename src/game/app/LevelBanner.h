// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

class GameObject;
class Text;

// The banner across the middle of the screen while the level is won or its moves have run out.
class LevelBanner : public Component {
public:
    GameObject* panel = nullptr;
    Text* text = nullptr;

    bool outOfMoves() const { return _outOfMoves; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnNoMovesLeft() { _outOfMoves = true; }
    void OnMoveCountChanged(int delta) {
        if (delta > 0) _outOfMoves = false;
    }

    bool _outOfMoves = false;
};

}  // namespace gf
