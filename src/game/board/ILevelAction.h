// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

class Board;
class Transform;

// The end-of-level bonus: at most one runs at a time; the player may skip it.
class ILevelAction {
public:
    virtual ~ILevelAction() = default;
    virtual void InitializeAction(gf::Board* board, Transform* from, int count, int value2) = 0;
    virtual void Execute() = 0;
    virtual void Skip() = 0;
    virtual bool IsFinished() const = 0;
    virtual int ItemID() const = 0;
    virtual void SetItemID(int id) = 0;
    virtual void SetBoard(gf::Board* board) = 0;
};

}  // namespace gf
