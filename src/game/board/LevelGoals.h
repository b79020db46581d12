// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/board/ObjectPool.h"

#include <map>
#include <vector>

namespace gf {

class Board;
class IBoardItem;

// The goals of the level being played, as a plain record that items and actions reach through their
// board: what is left of each goal, which objects still carry it, where its counter sits on screen, and
// the colours light balls are clearing. The level manager owns it and counts the goals.
class LevelGoals {
public:
    // A colour per light ball running, and the pool warms as many light balls as any booster: room for
    // them all, so the first light ball of a level does not grow the list.
    LevelGoals() { ItemsGettingMatchedByLightBall.reserve(ObjectPool::kBoosterAmount); }

    // Goal ids in the level's order.
    std::vector<int> GoalOrder;
    // Remaining count per goal id.
    std::map<int, int> GoalCounts;
    // The items, underlays and overlays that still carry each goal id.
    std::map<int, std::vector<IBoardItem*>> GoalPositions;
    // World position of each goal's counter, where goal flights land.
    std::map<int, Vector3> GoalUIPositions;
    // Colour ids a light ball is clearing, so a second ball picks another.
    std::vector<int> ItemsGettingMatchedByLightBall;

    bool HasGoal(int id) const;
    // True when the id is no goal or its remaining count is 0 or less.
    bool IsGoalReached(int id) const;
    // Remaining count of a goal; 0 for an id that is no goal.
    int RemainingGoal(int id) const;
    // Where an item flying to its goal counter lands; the origin for an id without a counter.
    Vector3 GetGoalUIPosition(int id) const;
    // A random object of the first goal, in goal order, that still has objects; else the first cell of
    // `board` (by columns from the left, each from the bottom) with an item; else (-1, -1).
    Vector2Int GetRandomGoalPos(const Board& board) const;
};

}  // namespace gf
