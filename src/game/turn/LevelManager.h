// SPDX-License-Identifier: MIT
#pragma once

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

    // Replaces the goals: ids[i] must be cleared amounts[i] times (the shorter list decides).
    void SetGoals(const std::vector<int>& ids, const std::vector<int>& amounts);
    bool HasGoal(int id) const;
    // True when the id's remaining count is 0 or less; false for an id that is no goal.
    bool IsGoalReached(int id) const;
    // Remaining count of a goal; 0 for an id that is no goal.
    int RemainingGoal(int id) const;

private:
    // Goal id -> how many are still to clear.
    std::map<int, int> _goalCounts;
};

}  // namespace gf
