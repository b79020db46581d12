// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace gf {

class Board;

// Sits on a board's scene object: takes the board over from the level start and shakes it when
// explosions ask for it. (The per-step turn pipeline joins it with the turn handlers.)
class BoardManager : public Component {
public:
    static constexpr float ShakeDuration = 0.2f;
    static constexpr float ShakeMagnitude = 0.06f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.f;

    // Keeps the board and makes its items children of this object.
    void InitializeBoard(Board* board);

    Board* board() const { return _board; }
    bool isBoardInitialized() const { return _isBoardInitialized; }
    bool isBoardShaking() const { return _isBoardShaking; }
    // One flag per column: gravity, removal and spawning share it.
    std::vector<bool> dirtyColumns;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShakeBoard();

    Board* _board = nullptr;
    bool _isBoardInitialized = false;
    bool _isBoardShaking = false;
};

}  // namespace gf
