// SPDX-License-Identifier: MIT
// How the turn engine grows with the board: a fixed step of a busy board and a rating of every move by
// the greedy bot, on plain boards of 8 x 10 up to 64 x 64 cells. The per-cell counters stay flat while
// the cost grows no faster than the number of cells.
#include "engine/log/Log.h"
#include "game/app/MoveRater.h"
#include "game/app/PlaySession.h"
#include "game/board/Board.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/kinds/BuiltInKinds.h"
#include "game/level/LevelValidator.h"
#include "game/level/XorShift32.h"
#include "game/turn/BoardManager.h"
#include "game/turn/LevelManager.h"
#include "game/turn/MatchChecker.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

const bool kKindsInstalled = (gf::InstallBuiltInKinds(), true);

constexpr int kColours = 4;

// A plain board of four colours with no line of three and no square of one colour, with moves and
// goals that do not run out.
gf::LevelData PlainLevel(int width, int height, uint32_t seed) {
    gf::Log::SetConsoleEnabled(false);
    gf::XorShift32 random(seed);
    gf::Grid2D<int> ids(width, height, gf::ItemIds::kNone);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::vector<int> allowed;
            for (int c = 0; c < kColours; ++c) {
                const bool row = x >= 2 && ids.At(x - 1, y) == c && ids.At(x - 2, y) == c;
                const bool column = y >= 2 && ids.At(x, y - 1) == c && ids.At(x, y - 2) == c;
                const bool square = x >= 1 && y >= 1 && ids.At(x - 1, y) == c && ids.At(x, y - 1) == c &&
                                    ids.At(x - 1, y - 1) == c;
                if (!row && !column && !square) allowed.push_back(c);
            }
            ids.At(x, y) = allowed[random.NextBelow(static_cast<uint32_t>(allowed.size()))];
        }
    }
    gf::LevelData level;
    gf::BoardData board;
    board.BoardSpriteID = gf::BoardData::kPlainShape;
    board.NormalItemIds = std::move(ids);
    level.Boards.push_back(std::move(board));
    level.SpawnAbleFillerItemIds = {0, 1, 2, 3};
    level.GoalSaveData.GoalIDs = {0};
    level.GoalSaveData.GoalAmounts = {1000000};
    level.MoveCount = 100000;
    if (!gf::LevelValidator::Validate(level, gf::ItemDatabaseSO::BuiltIn(), "bench").empty())
        throw std::runtime_error("the generated level does not validate");
    return level;
}

void SetCellCounter(benchmark::State& state, const char* name, double events, int cells) {
    state.counters[name] = benchmark::Counter(events * static_cast<double>(cells),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

gf::BoardManager& ManagerOf(const gf::PlaySession& session) {
    return *session.level().boards().front()->boardInstance()->GetComponent<gf::BoardManager>();
}

// One hinted swap per iteration, from the drag until the cascade has settled.
void BM_BusyFixedStepBySize(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const gf::LevelData level = PlainLevel(width, height, 1);
    uint32_t seed = 1;
    auto session = std::make_unique<gf::PlaySession>(level, 1, seed, false);
    long long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gf::MatchData match;
        const auto hint = ManagerOf(*session).matchChecker()->FindMatchableSwap(match);
        if (!hint) {
            session.reset();  // one engine at a time
            session = std::make_unique<gf::PlaySession>(level, 1, ++seed, false);
            state.ResumeTiming();
            continue;
        }
        const long long before = session->steps();
        state.ResumeTiming();
        session->Swipe({hint->x, hint->y}, gf::PlaySession::DirectionOf(hint->direction));
        steps += session->steps() - before;
    }
    state.counters["time_per_fixed_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SetCellCounter(state, "time_per_cell_step", static_cast<double>(steps), width * height);
}

// The greedy bot's rating of every move on a settled board.
void BM_RateMovesBySize(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    gf::PlaySession session(PlainLevel(width, height, 1), 1, 1, false);
    const gf::Board& board = *session.level().boards().front();
    gf::MatchChecker& checker = *ManagerOf(session).matchChecker();
    const std::map<int, int> goals = session.level().goals().GoalCounts;
    size_t moves = 0;
    for (auto _ : state) {
        moves = gf::MoveRater(board, checker, goals).Moves().size();
        benchmark::DoNotOptimize(moves);
    }
    state.counters["moves"] = benchmark::Counter(static_cast<double>(moves));
    SetCellCounter(state, "time_per_cell", static_cast<double>(state.iterations()), width * height);
}

void BoardSizes(benchmark::internal::Benchmark* bench) {
    for (const auto& [width, height] : {std::pair{8, 10}, {20, 20}, {40, 40}, {64, 64}}) {
        bench->Args({width, height});
    }
}

// A fixed number of swaps, so that every build plays the same moves and cascades.
BENCHMARK(BM_BusyFixedStepBySize)->Apply(BoardSizes)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateMovesBySize)->Apply(BoardSizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
