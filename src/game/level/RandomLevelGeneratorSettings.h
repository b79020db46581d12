// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <string_view>
#include <vector>

namespace gf {

class ItemDatabaseSO;

// What the random level generator spawns and asks for; the built-in copy is data/generator.json.
struct RandomLevelGeneratorSettings {
    static constexpr std::string_view kResourcePath = "data/generator";
    // Two colours can leave a cell with no allowed colour; three never can.
    static constexpr int kMinimumColourCount = 3;

    std::vector<int> normalItemTypesToSpawn;
    int totalOverlayItemCount = 0;
    std::vector<int> overlayItemTypesToSpawn;
    int totalUnderlayItemCount = 0;
    std::vector<int> underlayItemTypesToSpawn;
    std::vector<int> goalIds;
    Vector3 boardPosition;
    std::vector<int> spawnAbleFillerItemIds{0, 1, 2, 3, 4};

    template <class V>
    void Fields(V& v) {
        v("normalItemTypesToSpawn", normalItemTypesToSpawn);
        v("totalOverlayItemCount", totalOverlayItemCount);
        v("overlayItemTypesToSpawn", overlayItemTypesToSpawn);
        v("totalUnderlayItemCount", totalUnderlayItemCount);
        v("underlayItemTypesToSpawn", underlayItemTypesToSpawn);
        v("goalIds", goalIds);
        v("boardPosition", boardPosition);
        v("spawnAbleFillerItemIds", spawnAbleFillerItemIds);
    }

    // Throws JsonError naming `source`, the field and the problem: fewer than three distinct
    // colours, an id the database's normal items lack, a negative count, a count without ids to
    // draw from, no goals, a goal listed twice or one that is never placed.
    void Validate(const ItemDatabaseSO& database, std::string_view source) const;

    // Reads and validates; throws JsonError.
    static RandomLevelGeneratorSettings Parse(std::string_view text, std::string_view fileName,
                                              const ItemDatabaseSO& database);
    // The built-in settings; throws JsonError, also when the resource is missing.
    static RandomLevelGeneratorSettings LoadBuiltIn(const ItemDatabaseSO& database);
};

}  // namespace gf
