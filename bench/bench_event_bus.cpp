// SPDX-License-Identifier: MIT
// Cost of one bus broadcast on the board's hot path, and proof that it allocates nothing.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/math/Vector.h"
#include "game/core/EventManager.h"
#include "support/HeapCount.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times event broadcasts with one argument, with three and with no handlers, and reports heap
// allocations per broadcast. Each benchmark gives RunCounted a lambda, which it calls on the bus
// of a fresh BusBench once per iteration.
struct CellListener {
    long sum = 0;
    void OnCell(gf::Vector2Int cell) { sum += cell.x + cell.y; }
    void OnCellAgain(const gf::Vector2Int& cell) { sum -= cell.y; }
    void OnThree(gf::Vector2Int cell, int id, int value) { sum += cell.x + id + value; }
};

// A bus with the handler counts of a busy board: several listeners, by value and by const reference.
struct BusBench {
    // Members initialise in this order, so the engine exists before the game object that carries
    // the bus is created.
    gf::Engine engine{std::make_unique<gf::VirtualClock>()};
    gf::EventManager* bus = gf::GameObject::Create("EventManager")->AddComponent<gf::EventManager>();
    CellListener listeners[8];

    BusBench() {
        for (auto& l : listeners) {
            // Eight listeners give OnItemMovementEnd 16 handlers and AddActionToHandle 8.
            bus->AddHandler<gf::GameEvents::OnItemMovementEnd>(&l, &CellListener::OnCell);
            bus->AddHandler<gf::GameEvents::OnItemMovementEnd>(&l, &CellListener::OnCellAgain);
            bus->AddHandler<gf::GameEvents::AddActionToHandle>(&l, &CellListener::OnThree);
        }
    }
    // Runs before the members are destroyed, so the objects go while the engine and listeners
    // still exist.
    ~BusBench() { engine.DestroyAllObjects(); }
};

template <typename Broadcast>
void RunCounted(benchmark::State& state, Broadcast broadcast) {
    BusBench bench;
    // Read after the bench is built, so registering the handlers does not count.
    const long long before = gf::test::heapAllocations.load();
    for (auto _ : state) broadcast(*bench.bus);
    const long long allocated = gf::test::heapAllocations.load() - before;
    // An average: 5 allocations over 1000 iterations show as 0.005, so even a rare one is visible.
    state.counters["allocs_per_broadcast"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    // Uses a handler's result so that the compiler cannot discard the work.
    benchmark::DoNotOptimize(bench.listeners[0].sum);
}

void BM_BroadcastOneArgument(benchmark::State& state) {
    RunCounted(state, [](gf::EventManager& bus) {
        bus.Broadcast<gf::GameEvents::OnItemMovementEnd>(gf::Vector2Int{3, 4});
    });
}
BENCHMARK(BM_BroadcastOneArgument);

void BM_BroadcastThreeArguments(benchmark::State& state) {
    RunCounted(state, [](gf::EventManager& bus) {
        bus.Broadcast<gf::GameEvents::AddActionToHandle>(gf::Vector2Int{3, 4}, 100, 0);
    });
}
BENCHMARK(BM_BroadcastThreeArguments);

void BM_BroadcastWithoutHandlers(benchmark::State& state) {
    // BusBench adds no handler for OnBoardShake, so this is the bare cost of a broadcast nobody
    // receives.
    RunCounted(state, [](gf::EventManager& bus) { bus.Broadcast<gf::GameEvents::OnBoardShake>(); });
}
BENCHMARK(BM_BroadcastWithoutHandlers);

}  // namespace

BENCHMARK_MAIN();
