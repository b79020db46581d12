// SPDX-License-Identifier: MIT
// Texture memory of level 1 as the game draws it: every frame of the level's entrance and of a few
// hinted swaps is drawn by the software renderer, and the bytes the sprite and text caches hold are
// printed once the board is shown and after the swaps. Not a timing: run it and read the table.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/app/PlaySession.h"
#include "game/board/Board.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/kinds/BuiltInKinds.h"
#include "game/level/LevelFiles.h"
#include "game/turn/BoardManager.h"
#include "game/turn/LevelManager.h"
#include "game/turn/MatchChecker.h"

#include <cstdio>

namespace {

constexpr int kSwaps = 3;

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
    int swaps = 0;
    while (swaps < kSwaps && SwapHinted(session)) ++swaps;
    char when[32];
    std::snprintf(when, sizeof when, "after %d swaps", swaps);
    Print(size, when, HeldBy(scene, renderer), scene.sprites().rasterisations());
    engine.render = nullptr;
}

}  // namespace

int main() {
    gf::InstallBuiltInKinds();
    gf::Log::SetConsoleEnabled(false);
    for (const gf::Vector2Int size : {gf::Vector2Int{540, 960}, gf::Vector2Int{1080, 1920}}) Measure(size);
    return 0;
}
