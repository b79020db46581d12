// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/IItemAction.h"

namespace gf {

// What the small item actions share: the board, the cell, the id and the finished flag.
class SimpleItemAction : public IItemAction {
public:
    bool IsFinished() const override { return _isFinished; }
    int ItemID() const override { return _itemID; }
    void SetItemID(int id) override { _itemID = id; }
    void SetBoard(gf::Board* board) override { _board = board; }

protected:
    gf::Board* _board = nullptr;
    Vector2Int _pos;
    int _itemID = -1;
    bool _isFinished = false;
};

}  // namespace gf
