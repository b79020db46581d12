// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

namespace gf {

class Board;

// What takes time on the board after one item was triggered. Initialised once per use (it
// must reset all its state: instances are pooled), then executed once per fixed step until
// IsFinished.
class IItemAction {
public:
    virtual ~IItemAction() = default;
    virtual void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) = 0;
    virtual void Execute() = 0;
    virtual bool IsFinished() const = 0;
    virtual int ItemID() const = 0;
    virtual void SetItemID(int id) = 0;
    virtual void SetBoard(gf::Board* board) = 0;
};

}  // namespace gf
