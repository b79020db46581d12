// SPDX-License-Identifier: MIT
// Time to fill one generated 8 x 10 board with five colours (target: well under 1 ms).
#include <benchmark/benchmark.h>

#include "game/level/GenerateBoardJob.h"

namespace {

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

}  // namespace

BENCHMARK_MAIN();
