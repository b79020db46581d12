// SPDX-License-Identifier: MIT
#pragma once

#include "game/data/LevelData.h"
#include "game/level/AuthoredLevel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

class ItemDatabaseSO;

// Turns an authored level into a level record and back, with the authoring rules: lists that must pair
// up stop the level with a fixed message, and goal counts may be taken from the boards.
class LevelAuthoring {
public:
    static constexpr std::string_view kFillerCountsDiffer =
        "Spawnable Filler Item Ids and Counts are not equal";
    static constexpr std::string_view kGoalCountsDiffer = "Goal Ids and Counts are not equal";
    static constexpr std::string_view kAlreadyExists = "Level Data Already Exists";

    struct Result {
        std::optional<LevelData> level;
        // Set when the level was refused.
        std::string error;
    };

    static Result CreateLevelData(const AuthoredLevel& authored, const ItemDatabaseSO& database);

    // How many of each goal id the boards hold, on the item, underlay and overlay layers of every cell
    // that can hold items (a tile on a hole is never built, so it cannot be collected).
    static std::vector<int> CountGoalsOnBoards(const std::vector<BoardData>& boards,
                                               const std::vector<int>& goalIds,
                                               const ItemDatabaseSO& database);

    // The authored form of a level record: runs of one filler id become one id with its count.
    static AuthoredLevel FromLevelData(const LevelData& level);
};

}  // namespace gf
