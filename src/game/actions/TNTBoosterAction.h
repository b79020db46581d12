// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/ExplodeAction.h"

namespace gf {

// The TNT: a ring explosion of radius 2 around its cell with a blast on top, optionally followed by the goal
// flight of an item it pays out (the coin at the end of a level).
class TNTBoosterAction : public ExplodeAction {
public:
    static constexpr int kRadius = 2;

    void InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) override;
    void Execute() override;
    // With a flight: once it has arrived; else once the explosion is over.
    bool IsFinished() const override;
    // The booster's own id; the flight's id is the flown item's.
    int ItemID() const override { return _boosterItemID; }
    void SetItemID(int id) override { _boosterItemID = id; }

    // True when this run flies an item.
    bool hasFlight() const { return _genItemID != -1; }

private:
    int _boosterItemID = -1;
    bool _flightArrived = false;
};

}  // namespace gf
