// SPDX-License-Identifier: MIT
#include "game/board/LevelGoals.h"

#include "engine/random/Random.h"
#include "game/board/Board.h"
#include "game/board/IBoardItem.h"

namespace gf {

// Answers questions about the level's goals from its public maps, using find so that asking for an
// unknown id adds no entry.
bool LevelGoals::HasGoal(int id) const { return GoalCounts.find(id) != GoalCounts.end(); }

bool LevelGoals::IsGoalReached(int id) const {
    const auto found = GoalCounts.find(id);
    return found == GoalCounts.end() || found->second <= 0;
}

int LevelGoals::RemainingGoal(int id) const {
    const auto found = GoalCounts.find(id);
    return found == GoalCounts.end() ? 0 : found->second;
}

Vector3 LevelGoals::GetGoalUIPosition(int id) const {
    const auto found = GoalUIPositions.find(id);
    return found == GoalUIPositions.end() ? Vector3{} : found->second;
}

Vector2Int LevelGoals::GetRandomGoalPos(const Board& board) const {
    for (int id : GoalOrder) {
        const auto found = GoalPositions.find(id);
        // A goal without objects is passed over whatever its remaining count is.
        if (found == GoalPositions.end() || found->second.empty()) continue;
        const std::vector<IBoardItem*>& items = found->second;
        // The list is not empty here, so there is an index to draw; the draw relies on Range
        // leaving out its upper end.
        return items[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(items.size())))]
            ->Position();
    }
    for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height(); ++y) {
            if (board.Cells.At(x, y).HasItem()) return {x, y};
        }
    }
    return {-1, -1};
}

}  // namespace gf
