// SPDX-License-Identifier: MIT
// Cost of drawing: a frame of level 1's busy 8x10 board at 1080x1920 with the software renderer while
// swaps and their cascades run, a frame of the still board where only the hint moves, and the
// start-up to the first interactive frame headless.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/app/InputManager.h"
#include "game/app/PlaySession.h"
#include "game/board/Board.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/LevelGrid.h"
#include "game/kinds/BuiltInKinds.h"
#include "game/level/LevelFiles.h"
#include "game/turn/BoardManager.h"
#include "game/turn/LevelManager.h"
#include "game/turn/MatchChecker.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The item database needs its kinds before the first benchmark reads it.
const bool kKindsInstalled = (gf::InstallBuiltInKinds(), true);

constexpr gf::Vector2Int kPhone{1080, 1920};

gf::LevelData LevelOne() {
    gf::Log::SetConsoleEnabled(false);
    return *gf::LevelFiles::LoadBuiltIn(1, gf::ItemDatabaseSO::BuiltIn()).level;
}

// Level 1 at phone size that always has a cascade going: whenever the board rests, the hinted
// swap is started through the pointer, and a finished level starts over.
class BusyBoard {
public:
    BusyBoard() : _level(LevelOne()) { Restart(); }

    // One game frame (1/60 s of virtual time); starts a swap first when the board rests.
    void Step() {
        const gf::LevelManager& manager = _session->level();
        if (manager.LevelCompleted || _session->outOfMoves()) Restart();
        const bool busy = _session->level().DoesBoardHasThingsToDo || _input->isBoardLocked();
        // A started swap shows as a busy board a frame later; until then the board only seems to rest.
        busyFrames += busy;
        if (busy || ++_restingFrames > kFramesToStart) _swapStarted = false;
        if (!busy && !_swapStarted) {
            if (!StartHintedSwap()) Restart();
        }
        _session->RunUntilIdle(1.0 / 60.0);
    }

    int swapsStarted = 0;
    int busyFrames = 0;

private:
    void Restart() {
        _session.reset();
        _session = std::make_unique<gf::PlaySession>(_level, 1, 1);
        gf::Screen::SetSize(kPhone);
        _session->RunUntilIdle();
        _input = gf::Engine::Current()->FindObjectOfType<gf::InputManager>();
    }

    // The pointer gestures of PlaySession::Swipe without waiting for the board to settle.
    bool StartHintedSwap() {
        const gf::Board& board = *_session->level().boards().front();
        gf::MatchData match;
        const auto hint =
            board.boardInstance()->GetComponent<gf::BoardManager>()->matchChecker()->FindMatchableSwap(match);
        if (!hint) return false;
        const gf::Camera& camera = *gf::Camera::main();
        const gf::Vector3 from = gf::LevelGrid::GetCellCenterWorld({hint->x, hint->y});
        const gf::Vector2 offset = DirectionOffset(gf::PlaySession::DirectionOf(hint->direction));
        _input->TouchDown(camera.WorldToScreen(from, kPhone));
        _input->Drag(camera.WorldToScreen(from + gf::Vector3(offset * gf::PlaySession::kDragLength), kPhone));
        _input->Release();
        ++swapsStarted;
        _swapStarted = true;
        _restingFrames = 0;
        return true;
    }

    static gf::Vector2 DirectionOffset(gf::PlaySession::Direction direction) {
        switch (direction) {
            case gf::PlaySession::Direction::Up:
                return {0.f, 1.f};
            case gf::PlaySession::Direction::Down:
                return {0.f, -1.f};
            case gf::PlaySession::Direction::Left:
                return {-1.f, 0.f};
            case gf::PlaySession::Direction::Right:
                return {1.f, 0.f};
        }
        return {};
    }

    gf::LevelData _level;
    std::unique_ptr<gf::PlaySession> _session;
    static constexpr int kFramesToStart = 10;

    gf::InputManager* _input = nullptr;
    bool _swapStarted = false;
    int _restingFrames = 0;
};

// Game update and drawing of one frame. The sprite cache is warm after the first frames.
void BM_CascadeFrame1080x1920(benchmark::State& state) {
    gf::SoftwareRenderer renderer(kPhone);
    gf::SceneRenderer scene(renderer);
    BusyBoard board;
    int drawCalls = 0;
    for (auto _ : state) {
        board.Step();
        scene.Draw(*gf::Engine::Current());
        renderer.Present();
        drawCalls += renderer.lastFrameStats().drawCalls;
    }
    state.counters["draw_calls_per_frame"] =
        benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["swaps"] = board.swapsStarted;
    state.counters["busy_share"] = benchmark::Counter(board.busyFrames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CascadeFrame1080x1920)->Unit(benchmark::kMillisecond);

// Drawing alone of the same frames: the game update is left out of the timing.
void BM_CascadeDrawOnly1080x1920(benchmark::State& state) {
    gf::SoftwareRenderer renderer(kPhone);
    gf::SceneRenderer scene(renderer);
    BusyBoard board;
    for (auto _ : state) {
        state.PauseTiming();
        board.Step();
        state.ResumeTiming();
        scene.Draw(*gf::Engine::Current());
        renderer.Present();
    }
}
BENCHMARK(BM_CascadeDrawOnly1080x1920)->Unit(benchmark::kMillisecond);

// A frame of the board waiting for the player: only the hint rocks its item and sweeps its outline
// (the session has a save store, without which no hint shows).
// The game runs untimed until the scene changes, as the window's idle gate would wake for it; then
// the frame is drawn by its changes (argument 0) or whole (1).
void BM_HintFrame1080x1920(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    gf::SoftwareRenderer renderer(kPhone);
    gf::SceneRenderer scene(renderer);
    gf::PlaySession session(LevelOne(), 1, 1, true, gf::PlaySession::Store::Saved);
    gf::Screen::SetSize(kPhone);
    session.RunUntilIdle();
    gf::Engine& engine = *gf::Engine::Current();
    // The hint shows after three seconds without input.
    for (int i = 0; i < 4 * 60; ++i) engine.RunFrame();
    scene.Draw(engine);
    renderer.Present();
    int64_t pixels = 0;
    int drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int waited = 0;
        do {
            engine.RunFrame();
        } while (!scene.HasChanges(engine) && ++waited < 600);
        if (waited == 600) {
            state.SkipWithError("the hint stopped");
            break;
        }
        if (whole) scene.RequestFullRedraw();
        state.ResumeTiming();
        scene.Draw(engine);
        renderer.Present();
        pixels += renderer.lastFrameStats().clearedPixels;
        drawCalls += renderer.lastFrameStats().drawCalls;
    }
    state.counters["redrawn_pixels_per_frame"] =
        benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls_per_frame"] =
        benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HintFrame1080x1920)->ArgName("whole")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Headless start-up: the game scene is built, the object pool warms up and the level slides in
// until input unlocks (PlaySession's constructor). Tearing the session down is not timed.
void BM_StartupToInteractive(benchmark::State& state) {
    const gf::LevelData level = LevelOne();
    double virtualSeconds = 0.0;
    for (auto _ : state) {
        auto session = std::make_unique<gf::PlaySession>(level, 1, 1);
        state.PauseTiming();
        virtualSeconds += static_cast<double>(session->steps()) * gf::Time::fixedDeltaTime();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["virtual_s_to_interactive"] =
        benchmark::Counter(virtualSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToInteractive)->Unit(benchmark::kMillisecond);

// The same, and the first frame drawn at 1080x1920 with a cold sprite cache (every SVG rasterised).
void BM_StartupToFirstDrawnFrame1080x1920(benchmark::State& state) {
    const gf::LevelData level = LevelOne();
    for (auto _ : state) {
        auto renderer = std::make_unique<gf::SoftwareRenderer>(kPhone);
        auto scene = std::make_unique<gf::SceneRenderer>(*renderer);
        auto session = std::make_unique<gf::PlaySession>(level, 1, 1);
        scene->Draw(*gf::Engine::Current());
        renderer->Present();
        state.PauseTiming();
        session.reset();
        scene.reset();
        renderer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstDrawnFrame1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
