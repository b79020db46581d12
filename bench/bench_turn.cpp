// SPDX-License-Identifier: MIT
// Cost of the turn engine: a frame of a settled level board, a fixed step while a swap and its cascade
// run, and how fast the bot plays (simulated seconds per wall second; target 10 000).
#include "engine/log/Log.h"
#include "game/app/PlaySession.h"
#include "game/app/Simulation.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ObjectPool.h"
#include "game/kinds/BuiltInKinds.h"
#include "game/level/LevelFiles.h"
#include "game/turn/BoardManager.h"
#include "game/turn/LevelManager.h"
#include "game/turn/MatchChecker.h"
#include "support/HeapCount.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

// The item database needs its kinds before the first benchmark reads it.
const bool kKindsInstalled = (gf::InstallBuiltInKinds(), true);

gf::LevelData LevelOne() {
    gf::Log::SetConsoleEnabled(false);
    return *gf::LevelFiles::LoadBuiltIn(1, gf::ItemDatabaseSO::BuiltIn()).level;
}

void BM_SettledBoardFrame(benchmark::State& state) {
    gf::PlaySession session(LevelOne(), 1, 1);
    session.RunUntilIdle();
    const long long before = gf::test::heapAllocations.load();
    for (auto _ : state) session.RunUntilIdle(1.0 / 60.0);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(gf::test::heapAllocations.load() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SettledBoardFrame);

// Level 1 with goals and moves that do not run out, so that a session lasts past its warm-up moves
// (the shipped level is won in a few).
gf::LevelData EndlessLevelOne() {
    gf::LevelData level = LevelOne();
    level.MoveCount = 100000;
    for (int& amount : level.GoalSaveData.GoalAmounts) amount = 1000000;
    return level;
}

// What the pools the design lets grow on demand have made: the object pool's objects, effects and
// actions, and the sound manager's effect sources.
int64_t PooledMade() {
    const gf::ObjectPool* pool = gf::ObjectPool::Instance();
    const gf::AudioManager* audio = gf::AudioManager::Instance();
    return (pool ? pool->MadeCount() : 0) + (audio ? static_cast<int64_t>(audio->sfxSources().size()) : 0);
}

// One hinted move per iteration, from the drag until the cascade has settled: the cost of a fixed step
// while the board is busy, and its allocations once a level has been played for a few moves. The pools
// still grow now and then past their warm-up amounts (a colour with more pieces out than were warmed);
// moves that grew none are counted apart, for the allocations of everything else.
constexpr int kWarmUpMoves = 5;
void BM_BusyBoardFixedStep(benchmark::State& state) {
    const gf::LevelData level = EndlessLevelOne();
    uint32_t seed = 1;
    // Argument 1: with the in-game screen over the board, as the game plays; 0: the board alone, as the bots.
    const bool screen = state.range(0) != 0;
    auto session = std::make_unique<gf::PlaySession>(level, 1, seed, screen);
    int movesInSession = 0;
    long long steps = 0;
    long long warmSteps = 0;
    long long allocations = 0;
    long long stepsWithoutGrowth = 0;
    long long allocationsWithoutGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const gf::Board& board = *session->level().boards().front();
        gf::MatchData match;
        auto hint =
            board.boardInstance()->GetComponent<gf::BoardManager>()->matchChecker()->FindMatchableSwap(match);
        if (!hint || session->level().LevelCompleted || session->outOfMoves()) {
            session.reset();  // one engine at a time
            session = std::make_unique<gf::PlaySession>(level, 1, ++seed, screen);
            movesInSession = 0;
            state.ResumeTiming();
            continue;
        }
        const long long stepsBefore = session->steps();
        const int64_t madeBefore = PooledMade();
        const long long allocationsBefore = gf::test::heapAllocations.load();
        state.ResumeTiming();
        session->Swipe({hint->x, hint->y}, gf::PlaySession::DirectionOf(hint->direction));
        const long long moveSteps = session->steps() - stepsBefore;
        const long long moveAllocations = gf::test::heapAllocations.load() - allocationsBefore;
        steps += moveSteps;
        // The first moves of a level still grow the pools past their warm-up amounts.
        if (++movesInSession > kWarmUpMoves) {
            warmSteps += moveSteps;
            allocations += moveAllocations;
            if (PooledMade() == madeBefore) {
                stepsWithoutGrowth += moveSteps;
                allocationsWithoutGrowth += moveAllocations;
            }
        }
    }
    state.counters["fixed_steps"] = benchmark::Counter(static_cast<double>(steps));
    state.counters["time_per_fixed_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_fixed_step"] = benchmark::Counter(
        warmSteps > 0 ? static_cast<double>(allocations) / static_cast<double>(warmSteps) : 0.0);
    state.counters["steps_without_pool_growth"] = benchmark::Counter(
        warmSteps > 0 ? static_cast<double>(stepsWithoutGrowth) / static_cast<double>(warmSteps) : 0.0);
    state.counters["allocs_per_step_without_pool_growth"] =
        benchmark::Counter(stepsWithoutGrowth > 0 ? static_cast<double>(allocationsWithoutGrowth) /
                                                        static_cast<double>(stepsWithoutGrowth)
                                                  : 0.0);
}
BENCHMARK(BM_BusyBoardFixedStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
