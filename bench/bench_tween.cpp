// SPDX-License-Identifier: MIT
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/HeapCount.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace gf {
namespace {

// Measures the time and heap allocations of advancing a large mixed set of tweens by fixed steps,
// once with the set left alone and once with part of it replaced before each step. Both benchmarks
// build a Scene, start one tween per object, run uncounted warm-up steps, then read the shared
// allocation counter just before the timed loop. The difference is reported per iteration
// afterwards.
constexpr int kTweens = 1000;

// One of each kind of tween in turn, all endless so the set stays at full size.
Tween StartMixed(GameObject* g, int i) {
    Transform* t = g->transform();
    // The index alone picks the kind, so 1000 objects give 125 of each; index 10, for example,
    // gives 10 % 8 = 2, a scale tween.
    switch (i % 8) {
        case 0:
            return Tweens::Move(t, {5.f, 3.f, 0.f}, 0.7f).SetLoops(-1, LoopType::Yoyo);
        case 1:
            return Tweens::LocalMoveY(t, 2.f, 0.45f).SetLoops(-1, LoopType::Restart).SetEase(Ease::InOutSine);
        case 2:
            return Tweens::Scale(t, 1.4f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        case 3:
            return Tweens::LocalRotate(t, 720.f, 1.1f, RotateMode::Full).SetLoops(-1, LoopType::Incremental);
        case 4:
            return Tweens::PunchScale(t, {0.3f, 0.3f, 0.f}, 0.5f, 6, 0.6f).SetLoops(-1);
        case 5:
            return Tweens::ShakePosition(t, 0.6f, 0.2f, 12).SetLoops(-1);
        case 6:
            return Tweens::ShakeRotation(t, 0.4f, 8.f, 10).SetLoops(-1);
        default:
            return Tweens::MoveX(t, -4.f, 0.9f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutQuint);
    }
}

struct Scene {
    Scene() : engine(std::make_unique<VirtualClock>()) {
        // Room for 1064 tweens, 64 more than are started here.
        engine.tweens().Reserve(kTweens + 64);
        for (int i = 0; i < kTweens; ++i) objects.push_back(GameObject::Create("item"));
    }
    Engine engine;
    std::vector<GameObject*> objects;
};

// Call this after the timed loop, since it divides by the iterations done; before must be read
// after the warm-up, or start-up allocations would count too.
void ReportAllocations(benchmark::State& state, long long before) {
    const long long allocations = gf::test::heapAllocations.load() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = kTweens;
}

// 1000 running tweens advanced by one fixed step per iteration.
void BM_TweenFixedStep(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < kTweens; ++i)
        StartMixed(scene.objects[static_cast<size_t>(i)], i).SetUpdate(UpdateMode::Fixed);
    TweenManager& tweens = scene.engine.tweens();
    for (int i = 0; i < 100; ++i) tweens.RunFixedStep(Time::kFixedDeltaTime);  // warm
    const long long before = gf::test::heapAllocations.load();
    for (auto _ : state) tweens.RunFixedStep(Time::kFixedDeltaTime);
    ReportAllocations(state, before);
}
BENCHMARK(BM_TweenFixedStep);

// The same set, but every step ten tweens end and ten new ones start from the pool.
void BM_TweenFixedStepWithTurnover(benchmark::State& state) {
    Scene scene;
    std::vector<Tween> running;
    running.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        running.push_back(StartMixed(scene.objects[static_cast<size_t>(i)], i).SetUpdate(UpdateMode::Fixed));
    }
    TweenManager& tweens = scene.engine.tweens();
    // Lives outside the lambda so that each call carries on where the last one stopped, wrapping
    // from 999 to 0.
    size_t next = 0;
    auto turnOver = [&] {
        for (int k = 0; k < 10; ++k, next = (next + 1) % running.size()) {
            running[next].Kill();
            // Reusing the slot's own index restarts the same kind on the same object, which keeps
            // the mix and the count constant.
            running[next] =
                StartMixed(scene.objects[next], static_cast<int>(next)).SetUpdate(UpdateMode::Fixed);
        }
        tweens.RunFixedStep(Time::kFixedDeltaTime);
    };
    // 200 calls of ten replacements go round the 1000 slots twice before counting starts.
    for (int i = 0; i < 200; ++i) turnOver();  // warm
    const long long before = gf::test::heapAllocations.load();
    for (auto _ : state) turnOver();
    ReportAllocations(state, before);
}
BENCHMARK(BM_TweenFixedStepWithTurnover);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
