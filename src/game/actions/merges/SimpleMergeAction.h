// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/IItemMergeAction.h"

namespace gf {

// What the merges that do not explode share: the board, the two ids and cells, and the finished flag.
class SimpleMergeAction : public IItemMergeAction {
public:
    void InitializeMergeAction(gf::Board* board, int item1ID, int item2ID, Vector2Int position1,
                               Vector2Int position2) override;
    int Item1ID() const override { return _item1ID; }
    void SetItem1ID(int id) override { _item1ID = id; }
    int Item2ID() const override { return _item2ID; }
    void SetItem2ID(int id) override { _item2ID = id; }
    bool IsFinished() const override { return _isFinished; }

    // Starts the single-booster action of `itemID` at `cell`.
    static void Fire(Vector2Int cell, int itemID, int value2);

protected:
    gf::Board* _board = nullptr;
    int _item1ID = -1;
    int _item2ID = -1;
    Vector2Int _position1;
    Vector2Int _position2;
    bool _isFinished = false;
};

}  // namespace gf
