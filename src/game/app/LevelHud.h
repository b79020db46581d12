// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"

namespace gf {

// A simple top bar for the level: moves left and every goal's icon with its count, plus a
// banner when the level is won or the moves ran out. (The full in-game screen replaces it.)
class LevelHud : public Component, public Drawable {
public:
    static constexpr int kDrawOrder = 10000;
    // The bar's height as a share of the window's.
    static constexpr float kBarShare = 0.085f;

    void Draw(Renderer& renderer) override;
    int drawOrder() const override { return kDrawOrder; }
    size_t stateHash() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNoMovesLeft() { _outOfMoves = true; }
    void OnMoveCountChanged(int delta) {
        if (delta > 0) _outOfMoves = false;
    }

    bool _outOfMoves = false;
};

}  // namespace gf
