// SPDX-License-Identifier: MIT
#include "game/turn/LevelManager.h"

#include <algorithm>

namespace gf {

void LevelManager::SetGoals(const std::vector<int>& ids, const std::vector<int>& amounts) {
    _goalCounts.clear();
    const size_t count = std::min(ids.size(), amounts.size());
    for (size_t i = 0; i < count; ++i) _goalCounts[ids[i]] = amounts[i];
}

bool LevelManager::HasGoal(int id) const { return _goalCounts.find(id) != _goalCounts.end(); }

bool LevelManager::IsGoalReached(int id) const {
    const auto found = _goalCounts.find(id);
    return found != _goalCounts.end() && found->second <= 0;
}

int LevelManager::RemainingGoal(int id) const {
    const auto found = _goalCounts.find(id);
    return found == _goalCounts.end() ? 0 : found->second;
}

}  // namespace gf
