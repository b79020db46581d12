// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/core/PersistentSingleton.h"
#include "game/data/LevelData.h"
#include "game/level/RandomLevelGeneratorSettings.h"

#include <cstdint>
#include <map>
#include <vector>

namespace gf {

struct BoardSpriteSaveData;
class Board;
class IBoardItem;
class ItemDatabaseSO;
class JobSystem;
class Random;

// Makes a level when neither a downloaded nor a built-in level file exists: a board shape from
// the item database, a colour fill with no line of three or 2 x 2 square but at least one
// matchable swap, scattered underlays and overlays, and goals asking for every goal item on it.
class RandomLevelGenerator : public PersistentSingleton<RandomLevelGenerator> {
public:
    static constexpr int kMaxMoveCount = 25;
    // Draws that hit a cell already holding an entry, over one placement, before it gives up.
    static constexpr int kMaxFailedPlacements = 100;
    static constexpr int kBackgroundId = 0;
    static constexpr float kDifficulty = 2.f;

    // One generation: the level and the working state it was made from.
    struct Generation {
        LevelData level;
        int boardId = 0;
        std::map<int, int> goalCounts;
    };

    // Null: ItemDatabaseSO::BuiltIn().
    const ItemDatabaseSO* itemDatabase = nullptr;
    Vector3 boardPosition;
    // The shape chosen for the last level.
    int _boardID = 0;
    std::vector<int> normalItemTypesToSpawn;
    int totalOverlayItemCount = 0;
    std::vector<int> overlayItemTypesToSpawn;
    int totalUnderlayItemCount = 0;
    std::vector<int> underlayItemTypesToSpawn;
    std::vector<int> goalIds;
    // Goal id -> amount, as counted for the last level.
    std::map<int, int> _goalCounts;
    std::vector<int> _spawnAbleFillerItemIds{0, 1, 2, 3, 4};

    // Loads and validates data/generator.json against the database (JsonError on bad settings).
    // The first generation does it unless settings were loaded or applied before.
    void LoadSettings();
    void ApplySettings(const RandomLevelGeneratorSettings& settings);
    RandomLevelGeneratorSettings settings() const;

    // Seeded from the local date and time; see LocalTimeSeed.
    LevelData GenerateRandomLevelData();
    // The shape and colour layout follow from the seed alone; underlays and overlays come from
    // Random::Global(). The board is filled on the engine's job system.
    LevelData GenerateRandomLevelData(uint32_t seed);

    // The low 32 bits of the local date and time in 100 ns ticks counted from the year 1.
    static uint32_t LocalTimeSeed();

    // The whole generation without a component: the settings are validated first (JsonError),
    // a database without shapes or a shape missing from the keys 0..count-1 gives
    // std::runtime_error. Blocks until the fill job has run on `jobs`.
    static Generation Generate(const RandomLevelGeneratorSettings& settings, const ItemDatabaseSO& database,
                               uint32_t seed, JobSystem& jobs, Random& random);

    // Up to maxItem entries at random cells, ids drawn uniformly from itemIDs. A draw that hits a
    // cell already holding an entry is a failed try; after kMaxFailedPlacements of them in all
    // it stops with what it has. Cell types are not looked at.
    static std::map<Vector2Int, int> GenerateItemsAtRandomPositions(const BoardSpriteSaveData& spriteSaveData,
                                                                    const std::vector<int>& itemIDs,
                                                                    int maxItem, Random& random);

    // Goal id -> how many of the board's items, underlays and overlays carry it, over the cells
    // that are neither BLANK nor SHIFTER.
    static std::map<int, int> CountGoals(const BoardData& board, const BoardSpriteSaveData& shape,
                                         const std::vector<int>& goalIds);

    // For each goal id an empty item list and a count of 0, then every item, underlay and overlay
    // of the board carrying a goal id (column by column, bottom to top) is listed and counted.
    static void InitializeGoalDictionaries(const Board& board, const std::vector<int>& goalIds,
                                           std::map<int, std::vector<IBoardItem*>>& goalPositions,
                                           std::map<int, int>& goalCounts);

private:
    const ItemDatabaseSO& database() const;

    bool _settingsLoaded = false;
};

// A level from the built-in database and settings for tools: the same seed gives the same level,
// underlays and overlays included (they are drawn from a Random seeded with `seed`).
LevelData GenerateLevel(uint32_t seed);

}  // namespace gf
