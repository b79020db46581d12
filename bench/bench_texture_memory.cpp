// SPDX-License-Identifier: MIT
// Texture memory of level 1 as the game draws it: every frame of the level's entrance and of a few
// hinted swaps is drawn by the software renderer, and the bytes the sprite and text caches hold are
// printed once the board is shown, once the hint has shown, and after the swaps. Not a timing: run it
// and read the table.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/app/PlaySession.h"
#include "game/board/Board.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/kinds/BuiltInKinds.h"
#include "game/level/LevelFiles.h"
#include "game/turn/BoardManager.h"
#include "game/turn/HintBorder.h"
#include "game/turn/LevelManager.h"
#include "game/turn/MatchChecker.h"

#include <cstdio>

namespace {

constexpr int kSwaps = 3;
constexpr int kHintFrames = 5 * 60;

struct Held {
    size_t sprites = 0;
    size_t spriteBytes = 0;
    size_t textBytes = 0;
};

Held HeldBy(gf::SceneRenderer& scene, const gf::SoftwareRenderer& renderer) {
    return {scene.sprites().size(), scene.sprites().bytes(), renderer.textCache().bytes()};
}

void Print(gf::Vector2Int size, const char* when, const Held& held, int rasterisations) {
    std::printf("%4d x %4d  %-16s %3zu rasters  sprites %6.2f MB  texts %5.2f MB  rasterisations %d\n",
                size.x, size.y, when, held.sprites, static_cast<double>(held.spriteBytes) / 1e6,
                static_cast<double>(held.textBytes) / 1e6, rasterisations);
}

bool SwapHinted(gf::PlaySession& session) {
    const gf::Board& board = *session.level().boards().front();
    gf::MatchData match;
    const auto hint =
        board.boardInstance()->GetComponent<gf::BoardManager>()->matchChecker()->FindMatchableSwap(match);
    if (!hint || session.level().LevelCompleted) return false;
    session.Swipe({hint->x, hint->y}, gf::PlaySession::DirectionOf(hint->direction));
    return true;
}

// The hint outline's four frames as a line around four cells in a row asks for them (5 world units long),
// whole and as the strip the line shows.
void PrintHintFrames(gf::Vector2Int size, gf::SoftwareRenderer& renderer) {
    const float pixels = 5.f * gf::Camera::main()->PixelsPerUnit(size);
    size_t whole = 0;
    size_t strip = 0;
    for (const char* frame : {"effects/hint_border_0", "effects/hint_border_1", "effects/hint_border_2",
                              "effects/hint_border_3"}) {
        gf::SpriteCache wholes(renderer);
        wholes.rasteriseShownPartOnly = false;
        wholes.GetPart(frame, pixels, gf::HintBorder::kRimStrip);
        whole += wholes.bytes();
        gf::SpriteCache strips(renderer);
        strips.GetPart(frame, pixels, gf::HintBorder::kRimStrip);
        strip += strips.bytes();
    }
    std::printf("%4d x %4d  hint outline frames: whole %.2f MB, strips %.2f MB\n", size.x, size.y,
                static_cast<double>(whole) / 1e6, static_cast<double>(strip) / 1e6);
}

void Measure(gf::Vector2Int size) {
    const auto level = *gf::LevelFiles::LoadBuiltIn(1, gf::ItemDatabaseSO::BuiltIn()).level;
    gf::SoftwareRenderer renderer(size);
    gf::PlaySession session(level, 1, 7);
    gf::Screen::SetSize(size);
    gf::SceneRenderer scene(renderer);
    gf::Engine& engine = *gf::Engine::Current();
    engine.render = [&] {
        scene.Draw(engine);
        renderer.Present();
    };
    session.RunUntilIdle();
    Print(size, "board shown", HeldBy(scene, renderer), scene.sprites().rasterisations());
    // The hint's outline shows after 3 s of a still board and sweeps through its four frames.
    engine.RunFrames(kHintFrames);
    Print(size, "hint shown", HeldBy(scene, renderer), scene.sprites().rasterisations());
    int swaps = 0;
    while (swaps < kSwaps && SwapHinted(session)) ++swaps;
    char when[32];
    std::snprintf(when, sizeof when, "after %d swaps", swaps);
    Print(size, when, HeldBy(scene, renderer), scene.sprites().rasterisations());
    engine.render = nullptr;
    PrintHintFrames(size, renderer);
}

}  // namespace

int main() {
    gf::InstallBuiltInKinds();
    gf::Log::SetConsoleEnabled(false);
    for (const gf::Vector2Int size : {gf::Vector2Int{540, 960}, gf::Vector2Int{1080, 1920}}) Measure(size);
    return 0;
}
