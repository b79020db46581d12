// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/SimpleItemAction.h"

namespace gf {

class IBoardItem;

// A colour item leaving the board: a matched one shrinks first, then it bursts and is removed.
class MatchItemAction : public SimpleItemAction {
public:
    enum class MatchState { ScaleDown = 0, Explode = 1 };

    static constexpr float _explodeTime = 0.15f;
    static constexpr float _scaleDownTime = 0.15f;

    void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) override;
    void Execute() override;

private:
    void StartExplosion();

    IBoardItem* _boardItem = nullptr;
    float _counter = 0.f;
    bool _isExplodeInitiated = false;
    MatchState _state = MatchState::Explode;
};

}  // namespace gf
