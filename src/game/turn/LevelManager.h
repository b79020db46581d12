// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/core/Singleton.h"

#include <map>
#include <vector>

namespace gf {

// Runs one level from start to win or loss. So far it keeps the level's goals and the colours
// that light balls are clearing.
class LevelManager : public Singleton<LevelManager> {
public:
    // Colour ids a running light ball is clearing; another light ball picks a different one.
    std::vector<int> ItemsGettingMatchedByLightBall;
    // Written by the board manager every fixed step: the board is busy.
    bool DoesBoardHasThingsToDo = false;
    bool LevelCompleted = false;
    // The player skipped the completion sequence.
    bool SkipAnim = false;
    // The level being played (for reports).
    int levelNumber = 0;
    // World positions of the goal counters on screen, by goal id (the level screen fills them).
    std::map<int, Vector3> goalUIPositions;

    // Where an item flying to its goal counter lands; the origin for an id without a counter.
    Vector3 GetGoalUIPosition(int id) const;

    // Replaces the goals: ids[i] must be cleared amounts[i] times (the shorter list decides).
    void SetGoals(const std::vector<int>& ids, const std::vector<int>& amounts);
    bool HasGoal(int id) const;
    // True when the id is no goal or its remaining count is 0 or less.
    bool IsGoalReached(int id) const;
    // Remaining count of a goal; 0 for an id that is no goal.
    int RemainingGoal(int id) const;

private:
    // Goal id -> how many are still to clear.
    std::map<int, int> _goalCounts;
};

}  // namespace gf
