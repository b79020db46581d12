// SPDX-License-Identifier: MIT
#include "game/level/RandomLevelGenerator.h"

#include "engine/core/Engine.h"
#include "engine/jobs/JobSystem.h"
#include "engine/random/Random.h"
#include "game/board/Board.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/data/BoardSpriteSaveData.h"
#include "game/level/GenerateBoardJob.h"
#include "game/level/XorShift32.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

namespace gf {
namespace {

// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// The epoch constant, the duration cast and the zone offset in LocalTimeSeed must all use this
// same unit of 100 ns.
constexpr int64_t kTicksPerSecond = 10'000'000;

// Looks up the drawn shape and checks that its matrix agrees with its stated size, since later
// loops run to Width and Height and read the matrix by them. Generate rejects an empty database
// first, so size() - 1 in the message does not wrap. The result refers into the database, which
// must outlive its use.
const BoardSpriteSaveData& PickShape(const ItemDatabaseSO& database, int boardId) {
    const auto it = database.Boards.find(boardId);
    if (it == database.Boards.end()) {
        throw std::runtime_error("random level: the item database has no board shape " +
                                 std::to_string(boardId) + " (shapes are expected under the keys 0 to " +
                                 std::to_string(database.Boards.size() - 1) + ")");
    }
    const BoardSpriteSaveData& shape = it->second;
    if (shape.Width <= 0 || shape.Height <= 0 || shape.CellTypeMatrix.width() != shape.Width ||
        shape.CellTypeMatrix.height() != shape.Height) {
        throw std::runtime_error("random level: board shape " + std::to_string(boardId) + " is " +
                                 std::to_string(shape.Width) + " x " + std::to_string(shape.Height) +
                                 " but its cell type matrix is " +
                                 std::to_string(shape.CellTypeMatrix.width()) + " x " +
                                 std::to_string(shape.CellTypeMatrix.height()));
    }
    return shape;
}

}  // namespace

// LoadBuiltIn throws before ApplySettings runs, so a failed load leaves the fields and the loaded
// flag as they were.
void RandomLevelGenerator::LoadSettings() {
    ApplySettings(RandomLevelGeneratorSettings::LoadBuiltIn(database()));
}

// Copies without checking; Generate validates whatever it is handed. The flag set at the end keeps
// the first generation from loading the built-in settings over these. Fields assigned directly do
// not set it, so they are replaced if nothing was loaded or applied before.
void RandomLevelGenerator::ApplySettings(const RandomLevelGeneratorSettings& settings) {
    normalItemTypesToSpawn = settings.normalItemTypesToSpawn;
    totalOverlayItemCount = settings.totalOverlayItemCount;
    overlayItemTypesToSpawn = settings.overlayItemTypesToSpawn;
    totalUnderlayItemCount = settings.totalUnderlayItemCount;
    underlayItemTypesToSpawn = settings.underlayItemTypesToSpawn;
    goalIds = settings.goalIds;
    boardPosition = settings.boardPosition;
    _spawnAbleFillerItemIds = settings.spawnAbleFillerItemIds;
    _settingsLoaded = true;
}

// Collects the current field values, so edits made after loading count in the next generation. A
// new setting has to be copied both here and in ApplySettings, or it is lost on the way to
// Generate.
RandomLevelGeneratorSettings RandomLevelGenerator::settings() const {
    RandomLevelGeneratorSettings settings;
    settings.normalItemTypesToSpawn = normalItemTypesToSpawn;
    settings.totalOverlayItemCount = totalOverlayItemCount;
    settings.overlayItemTypesToSpawn = overlayItemTypesToSpawn;
    settings.totalUnderlayItemCount = totalUnderlayItemCount;
    settings.underlayItemTypesToSpawn = underlayItemTypesToSpawn;
    settings.goalIds = goalIds;
    settings.boardPosition = boardPosition;
    settings.spawnAbleFillerItemIds = _spawnAbleFillerItemIds;
    return settings;
}

const ItemDatabaseSO& RandomLevelGenerator::database() const {
    return itemDatabase ? *itemDatabase : ItemDatabaseSO::BuiltIn();
}

LevelData RandomLevelGenerator::GenerateRandomLevelData() { return GenerateRandomLevelData(LocalTimeSeed()); }

// Needs a current Engine for its job system. The shape id and goal counts are stored only after
// Generate returns, so when it throws they still describe the previous level.
LevelData RandomLevelGenerator::GenerateRandomLevelData(uint32_t seed) {
    if (!_settingsLoaded) LoadSettings();
    Generation generation =
        Generate(settings(), database(), seed, Engine::Current()->jobs(), Random::Global());
    _boardID = generation.boardId;
    _goalCounts = std::move(generation.goalCounts);
    return std::move(generation.level);
}

uint32_t RandomLevelGenerator::LocalTimeSeed() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Converts the clock's own period to ticks; tm_gmtoff below is in seconds, so it is scaled to
    // match. An offset of one hour adds 3600 * 10,000,000 = 36,000,000,000 ticks.
    const int64_t utcTicks =
        duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(now.time_since_epoch()).count();
    const int64_t localTicks =
        utcTicks + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond + kUnixEpochTicks;
    // Keeps the low 32 bits, which run through all their values in 2^32 ticks, about 429 seconds;
    // the seed is therefore not a growing number.
    return static_cast<uint32_t>(static_cast<uint64_t>(localTicks));
}

// Draws a shape, fills it on the job system, scatters underlays and then overlays, and counts the
// goals on the result. Two sources of chance are kept apart: the seeded stream decides shape and
// colours, `random` decides the placements. The order of draws on each is part of what a seed
// produces.
RandomLevelGenerator::Generation RandomLevelGenerator::Generate(const RandomLevelGeneratorSettings& settings,
                                                                const ItemDatabaseSO& database, uint32_t seed,
                                                                JobSystem& jobs, Random& random) {
    settings.Validate(database, "random level generator settings");
    if (database.Boards.empty())
        throw std::runtime_error("random level: the item database has no board shapes");

    XorShift32 stream(seed);
    Generation generation;
    // The number drawn is used directly as the map key, so the keys must run from 0 without gaps:
    // with three shapes under 0, 1 and 3, a draw of 2 makes PickShape throw.
    generation.boardId = static_cast<int>(stream.NextBelow(static_cast<uint32_t>(database.Boards.size())));
    const BoardSpriteSaveData& shape = PickShape(database, generation.boardId);

    // Every cell is filled, BLANK and SHIFTER ones too: board construction ignores those.
    GenerateBoardJob job;
    job.Width = shape.Width;
    job.Height = shape.Height;
    // The job carries on from the stream's state after the shape draw. Another draw in between
    // would change the colours that a given seed yields.
    job.Random = stream;
    job.NormalItemTypes = settings.normalItemTypesToSpawn;
    // The lambda refers to the local job, so Complete has to be called before job goes out of
    // scope and before its results are read.
    jobs.Schedule([&job] { job.Execute(); }).Complete();
    if (!job.Succeeded) {
        throw std::runtime_error("random level: no fill with a matchable swap found for board shape " +
                                 std::to_string(generation.boardId));
    }

    BoardData board;
    board.BoardSpriteID = generation.boardId;
    board.BoardPosition = settings.boardPosition;
    board.NormalItemIds = Grid2D<int>(shape.Width, shape.Height, -1);
    for (int x = 0; x < shape.Width; ++x) {
        for (int y = 0; y < shape.Height; ++y) board.NormalItemIds.At(x, y) = job.At(x, y);
    }
    // Each layer is placed by its own call with its own count of failed tries, and neither looks
    // at the other, so one cell may get both an underlay and an overlay.
    board.UnderlayItemIds = GenerateItemsAtRandomPositions(shape, settings.underlayItemTypesToSpawn,
                                                           settings.totalUnderlayItemCount, random);
    board.OverlayItemIds = GenerateItemsAtRandomPositions(shape, settings.overlayItemTypesToSpawn,
                                                          settings.totalOverlayItemCount, random);

    // Counting waits until all three layers are in place, because a goal id may occur in any of
    // them.
    generation.goalCounts = CountGoals(board, shape, settings.goalIds);
    GoalSaveData goals;
    goals.GoalIDs = settings.goalIds;
    int64_t total = 0;
    for (int id : settings.goalIds) {
        // CountGoals has made an entry for each goal id, so this lookup adds nothing. Amounts are
        // pushed in the order of GoalIDs, which pairs the two lists by index.
        goals.GoalAmounts.push_back(generation.goalCounts[id]);
        total += goals.GoalAmounts.back();
    }

    LevelData& level = generation.level;
    level.Boards.push_back(std::move(board));
    level.SpawnAbleFillerItemIds = settings.spawnAbleFillerItemIds;
    level.GoalSaveData = std::move(goals);
    level.backgroundID = kBackgroundId;
    // One move per goal item up to the cap: a total of 12 gives 12 moves, 40 gives 25. The sum is
    // kept in 64 bits and narrowed only after the cap.
    level.MoveCount = static_cast<int>(std::min<int64_t>(kMaxMoveCount, total));
    level.Difficulty = kDifficulty;
    return generation;
}

// The map holds one entry per cell, so its size is the number placed. The index draw relies on
// Range excluding its upper bound.
std::map<Vector2Int, int> RandomLevelGenerator::GenerateItemsAtRandomPositions(
    const BoardSpriteSaveData& spriteSaveData, const std::vector<int>& itemIDs, int maxItem, Random& random) {
    std::map<Vector2Int, int> placed;
    if (itemIDs.empty()) return placed;
    int failedTries = 0;
    while (static_cast<int>(placed.size()) < maxItem) {
        const int x = random.Range(0, spriteSaveData.Width);
        const int y = random.Range(0, spriteSaveData.Height);
        if (placed.contains({x, y})) {
            // Failed tries add up over the whole call and are not reset by a success. This ends
            // the loop when maxItem exceeds the number of cells: a 3 x 3 shape asked for 20 stops
            // with at most 9.
            if (++failedTries >= kMaxFailedPlacements) break;
            continue;
        }
        placed[{x, y}] = itemIDs[static_cast<size_t>(random.Range(0, static_cast<int>(itemIDs.size())))];
    }
    return placed;
}

// Starts each goal at 0 so that a goal absent from the board still has an entry; ids that are not
// goals are passed over.
std::map<int, int> RandomLevelGenerator::CountGoals(const BoardData& board, const BoardSpriteSaveData& shape,
                                                    const std::vector<int>& goalIds) {
    std::map<int, int> counts;
    for (int id : goalIds) counts[id] = 0;
    const auto count = [&counts](int id) {
        if (auto it = counts.find(id); it != counts.end()) ++it->second;
    };
    const auto countEntry = [&count](const std::map<Vector2Int, int>& layer, Vector2Int cell) {
        if (auto it = layer.find(cell); it != layer.end()) count(it->second);
    };
    for (int x = 0; x < shape.Width; ++x) {
        for (int y = 0; y < shape.Height; ++y) {
            const CellType type = shape.TypeAt(x, y);
            // The fill and the scattered layers also cover these cells, but board construction
            // ignores them there, so counting them would ask for items the player never gets.
            if (type == CellType::BLANK || type == CellType::SHIFTER) continue;
            const int item = board.NormalItemIds.At(x, y);
            if (item != -1) count(item);
            countEntry(board.UnderlayItemIds, {x, y});
            countEntry(board.OverlayItemIds, {x, y});
        }
    }
    return counts;
}

LevelData GenerateLevel(uint32_t seed) {
    const ItemDatabaseSO& database = ItemDatabaseSO::BuiltIn();
    const RandomLevelGeneratorSettings settings = RandomLevelGeneratorSettings::LoadBuiltIn(database);
    // A local generator in place of Random::Global() keeps the placements independent of draws
    // made elsewhere.
    Random placements(seed);
    if (Engine* engine = Engine::Current()) {
        return RandomLevelGenerator::Generate(settings, database, seed, engine->jobs(), placements).level;
    }
    // Without an engine a local job system does the work. It may end with this function because
    // Generate waits for its job.
    JobSystem jobs(1);
    return RandomLevelGenerator::Generate(settings, database, seed, jobs, placements).level;
}

// Works on a built board, unlike CountGoals, which reads level data. Lists and counts of the given
// goals are reset first, while entries under other ids stay untouched. The lists hold raw
// pointers, usable only as long as the items exist.
void RandomLevelGenerator::InitializeGoalDictionaries(const Board& board, const std::vector<int>& goalIds,
                                                      std::map<int, std::vector<IBoardItem*>>& goalPositions,
                                                      std::map<int, int>& goalCounts) {
    for (int id : goalIds) {
        goalPositions[id] = {};
        goalCounts[id] = 0;
    }
    for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height(); ++y) {
            const Cell& cell = board.Cells.At(x, y);
            for (IBoardItem* item : {cell.BoardItem(), cell.UnderLayBoardItem(), cell.OverLayBoardItem()}) {
                if (!item || std::find(goalIds.begin(), goalIds.end(), item->ItemID()) == goalIds.end())
                    continue;
                goalPositions[item->ItemID()].push_back(item);
                ++goalCounts[item->ItemID()];
            }
        }
    }
}

}  // namespace gf
