// SPDX-License-Identifier: MIT
// Cost of the turn engine: a frame of a settled level board, a frame while a swap and its cascade
// run, and how fast the bot plays (simulated seconds per wall second; target 10 000).
#include "AllocationCounter.h"
#include "engine/log/Log.h"
#include "game/app/PlaySession.h"
#include "game/app/Simulation.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/LevelFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

gf::LevelData LevelOne() {
    gf::Log::SetConsoleEnabled(false);
    return *gf::LevelFiles::LoadBuiltIn(1, gf::ItemDatabaseSO::BuiltIn()).level;
}

void BM_SettledBoardFrame(benchmark::State& state) {
    gf::PlaySession session(LevelOne(), 1, 1);
    session.RunUntilIdle();
    const long long before = gf::bench::allocationCount.load();
    for (auto _ : state) session.RunUntilIdle(1.0 / 60.0);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(gf::bench::allocationCount.load() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SettledBoardFrame);

void BM_BotSpeed(benchmark::State& state) {
    const gf::LevelData level = LevelOne();
    double simulated = 0.0;
    double wall = 0.0;
    uint32_t seed = 1;
    for (auto _ : state) {
        std::optional<std::string> violation;
        const auto start = std::chrono::steady_clock::now();
        const auto stats =
            gf::Simulation::PlayOnce(level, 1, seed++, gf::Simulation::Policy::Hint, false, violation);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += stats.simulatedSeconds;
    }
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(wall > 0 ? simulated / wall : 0.0);
}
BENCHMARK(BM_BotSpeed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
