// SPDX-License-Identifier: MIT
#include "game/level/LevelAuthoring.h"

#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"

#include <algorithm>

namespace gf {
namespace {

// Converts between a designer's layout and a level record, in both directions. CreateLevelData
// checks the list lengths, has CountGoalsOnBoards supply the goal amounts left empty, and writes
// each filler id out as often as its count says; FromLevelData folds such repeats back into
// counts. Counting relies on HoldsItems, which leaves out blank and shifter cells and cells
// outside the board's shape, but accepts every cell when the database has no shape for the board's
// id.
bool HoldsItems(const ItemDatabaseSO& database, const BoardData& board, Vector2Int cell) {
    const auto shape = database.Boards.find(board.BoardSpriteID);
    if (shape == database.Boards.end()) return true;
    if (cell.x < 0 || cell.y < 0) return false;
    if (cell.x >= shape->second.Width || cell.y >= shape->second.Height) return false;
    const CellType type = shape->second.TypeAt(cell.x, cell.y);
    return type != CellType::BLANK && type != CellType::SHIFTER;
}

}  // namespace

LevelAuthoring::Result LevelAuthoring::CreateLevelData(const AuthoredLevel& authored,
                                                       const ItemDatabaseSO& database) {
    // Both length checks come first because the loops below use one index for two lists. A failure
    // returns no level and a message; success returns the level and an empty message.
    if (authored.fillerIds.size() != authored.fillerCounts.size())
        return {std::nullopt, std::string(kFillerCountsDiffer)};
    if (authored.goalIds.size() != authored.goalCounts.size())
        return {std::nullopt, std::string(kGoalCountsDiffer)};

    const std::vector<int> onBoards = CountGoalsOnBoards(authored.boards, authored.goalIds, database);
    GoalSaveData goals;
    goals.GoalIDs = authored.goalIds;
    // A count that was given wins, even zero; only an empty entry takes the number found on the
    // boards.
    for (size_t i = 0; i < authored.goalCounts.size(); ++i)
        goals.GoalAmounts.push_back(authored.goalCounts[i].value_or(onBoards[i]));

    std::vector<int> fillers;
    // Ids 3 and 7 with counts 2 and 1 become 3, 3, 7. A negative count is treated as zero, as the
    // cast to size_t would otherwise make it huge.
    for (size_t i = 0; i < authored.fillerIds.size(); ++i)
        fillers.insert(fillers.end(), static_cast<size_t>(std::max(0, authored.fillerCounts[i])),
                       authored.fillerIds[i]);

    LevelData level;
    level.Boards = authored.boards;
    for (BoardData& board : level.Boards) board.BoardPosition = {};
    level.SpawnAbleFillerItemIds = std::move(fillers);
    level.GoalSaveData = std::move(goals);
    level.backgroundID = authored.backgroundID;
    level.MoveCount = authored.moveCount;
    level.Difficulty = authored.difficulty;
    return {std::move(level), {}};
}

// Returns one count per goal id, in the same order. An id listed twice is counted at its first
// place only, and the second stays at zero.
std::vector<int> LevelAuthoring::CountGoalsOnBoards(const std::vector<BoardData>& boards,
                                                    const std::vector<int>& goalIds,
                                                    const ItemDatabaseSO& database) {
    std::vector<int> counts(goalIds.size(), 0);
    const auto count = [&](int id) {
        const auto goal = std::find(goalIds.begin(), goalIds.end(), id);
        if (goal != goalIds.end()) ++counts[static_cast<size_t>(goal - goalIds.begin())];
    };
    for (const BoardData& board : boards) {
        const Grid2D<int>& items = board.NormalItemIds;
        for (int x = 0; x < items.width(); ++x) {
            for (int y = 0; y < items.height(); ++y) {
                if (HoldsItems(database, board, {x, y}) && items.At(x, y) != ItemIds::kNone)
                    count(items.At(x, y));
            }
        }
        // Layer items count as well as normal ones, so a cell with a goal item in several layers
        // adds one for each.
        for (const auto* layer : {&board.UnderlayItemIds, &board.OverlayItemIds}) {
            for (const auto& [cell, id] : *layer) {
                if (HoldsItems(database, board, cell)) count(id);
            }
        }
    }
    return counts;
}

AuthoredLevel LevelAuthoring::FromLevelData(const LevelData& level) {
    AuthoredLevel authored;
    authored.boards = level.Boards;
    authored.goalIds = level.GoalSaveData.GoalIDs;
    for (int amount : level.GoalSaveData.GoalAmounts) authored.goalCounts.emplace_back(amount);
    // Only neighbouring repeats are folded: 3, 3, 7, 3 becomes ids 3, 7, 3 with counts 2, 1, 1,
    // which CreateLevelData expands to the same list in the same order.
    for (int id : level.SpawnAbleFillerItemIds) {
        if (!authored.fillerIds.empty() && authored.fillerIds.back() == id) {
            ++authored.fillerCounts.back();
        } else {
            authored.fillerIds.push_back(id);
            authored.fillerCounts.push_back(1);
        }
    }
    authored.moveCount = level.MoveCount;
    authored.backgroundID = level.backgroundID;
    authored.difficulty = level.Difficulty;
    return authored;
}

}  // namespace gf
