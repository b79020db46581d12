// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/IItemAction.h"

namespace gf {

class IBoardItem;

// A colour item leaving the board: a matched one shrinks first, then it bursts and is removed.
class MatchItemAction : public IItemAction {
public:
    enum class MatchState { ScaleDown = 0, Explode = 1 };

    static constexpr float _explodeTime = 0.15f;
    static constexpr float _scaleDownTime = 0.15f;

    void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) override;
    void Execute() override;
    bool IsFinished() const override { return _isFinished; }
    int ItemID() const override { return _itemID; }
    void SetItemID(int id) override { _itemID = id; }
    void SetBoard(gf::Board* board) override { _board = board; }

private:
    void StartExplosion();

    gf::Board* _board = nullptr;
    IBoardItem* _boardItem = nullptr;
    Vector2Int _pos;
    int _itemID = -1;
    bool _isFinished = false;
    float _counter = 0.f;
    bool _isExplodeInitiated = false;
    MatchState _state = MatchState::Explode;
    bool _matched = false;
};

}  // namespace gf
