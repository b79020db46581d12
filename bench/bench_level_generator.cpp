// SPDX-License-Identifier: MIT
// Time to fill one generated 8 x 10 board with five colours (target: well under 1 ms), and to make
// a whole random level: the fill on the job system's worker, the main thread waiting for it,
// underlays, overlays and goals (reported as the median per level over the repetitions).
#include "engine/core/Engine.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/kinds/BuiltInKinds.h"
#include "game/level/GenerateBoardJob.h"
#include "game/level/RandomLevelGenerator.h"

#include <benchmark/benchmark.h>

namespace {

// The item database needs its kinds before the first benchmark reads it.
const bool kKindsInstalled = (gf::InstallBuiltInKinds(), true);

void BM_FillBoard8x10(benchmark::State& state) {
    uint32_t seed = 1;
    for (auto _ : state) {
        gf::GenerateBoardJob job;
        job.Width = 8;
        job.Height = 10;
        job.Random = gf::XorShift32(seed++);
        job.NormalItemTypes = {0, 1, 2, 3, 4};
        job.Execute();
        benchmark::DoNotOptimize(job.Board.data());
    }
}
BENCHMARK(BM_FillBoard8x10)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GenerateRandomLevelData(benchmark::State& state) {
    // A database made here: the built-in one needs the game's item kinds registered.
    gf::Engine engine(std::make_unique<gf::VirtualClock>());
    gf::ItemDatabaseSO database;
    for (int id : {0, 1, 2, 3, 4, 20, 30}) database.NormalItems[id].id = id;
    gf::BoardSpriteSaveData shape;
    shape.CellTypeMatrix = gf::Grid2D<gf::CellType>(shape.Width, shape.Height, gf::CellType::NORMAL);
    database.Boards[0] = shape;

    gf::RandomLevelGeneratorSettings settings;
    settings.normalItemTypesToSpawn = {0, 1, 2, 3, 4};
    settings.totalUnderlayItemCount = 8;
    settings.underlayItemTypesToSpawn = {30};
    settings.totalOverlayItemCount = 6;
    settings.overlayItemTypesToSpawn = {20};
    settings.goalIds = {0, 30};

    auto* generator = gf::GameObject::Create("Generator")->AddComponent<gf::RandomLevelGenerator>();
    generator->itemDatabase = &database;
    generator->ApplySettings(settings);
    uint32_t seed = 1;
    for (auto _ : state) {
        gf::LevelData level = generator->GenerateRandomLevelData(seed++ * 2654435761u);
        benchmark::DoNotOptimize(level.Boards.data());
    }
    engine.DestroyAllObjects();
}
BENCHMARK(BM_GenerateRandomLevelData)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
