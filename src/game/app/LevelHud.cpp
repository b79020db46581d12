// SPDX-License-Identifier: MIT
#include "game/app/LevelHud.h"

#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/core/EventManager.h"
#include "game/meta/SaveManager.h"
#include "game/turn/LevelManager.h"

#include <functional>
#include <string>

namespace gf {
namespace {

// Draws the level's top bar and end banner straight through the renderer, without UI nodes. Draw
// reads the level manager afresh each time, while the out-of-moves flag comes from bus events and
// is cleared when moves are added. As it places the goal icons it also writes their world
// positions back to the level's goals, so goal flights depend on this drawing.
constexpr Color kBar{0.09f, 0.06f, 0.24f, 0.85f};
constexpr Color kText{1.f, 0.93f, 0.7f, 1.f};

}  // namespace

void LevelHud::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnNoMovesLeft>(this, &LevelHud::OnNoMovesLeft);
        bus->AddHandler<GameEvents::OnMoveCountChanged>(this, &LevelHud::OnMoveCountChanged);
    }
}

void LevelHud::OnDisable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnNoMovesLeft>(this, &LevelHud::OnNoMovesLeft);
        bus->RemoveHandler<GameEvents::OnMoveCountChanged>(this, &LevelHud::OnMoveCountChanged);
    }
}

// Folds the state that Draw shows into one number: moves, win, out of moves, readiness, level
// number and what remains of each goal. Anything new that Draw shows must be mixed in here too, or
// the hash will not change with it. Without a level it is 0.
size_t LevelHud::stateHash() const {
    const LevelManager* level = LevelManager::Instance();
    if (!level) return 0;
    size_t hash = std::hash<int>{}(level->moveCount()) ^ (level->LevelCompleted ? 0x9e37u : 0u) ^
                  (_outOfMoves ? 0x7f4au : 0u) ^ (level->isInitialized() ? 0x51edu : 0u);
    if (const SaveManager* save = SaveManager::Instance())
        hash = hash * 31 + static_cast<size_t>(save->GetCurrentLevel());
    for (const auto& [id, items] : level->goalPositions())
        hash = hash * 31 + static_cast<size_t>(level->RemainingGoal(id));
    return hash;
}

void LevelHud::Draw(Renderer& renderer) {
    LevelManager* level = LevelManager::Instance();
    if (!level || !level->isInitialized()) return;
    const Vector2Int out = renderer.outputSize();
    const float w = static_cast<float>(out.x);
    const float h = static_cast<float>(out.y);
    // All sizes follow from the window height: at 1000 pixels the bar is 85, the text size 32, the
    // level caption 32 / 2 + 6 = 22 and the icons about 53.
    const float bar = h * kBarShare;
    renderer.FillRect({0.f, 0.f, w, bar}, kBar);
    const int textSize = static_cast<int>(bar * 0.38f);
    const SaveManager* save = SaveManager::Instance();
    // Without a save manager the level's own number is shown.
    const int number = save ? save->GetCurrentLevel() : level->levelNumber;
    renderer.DrawText(Localization::Format("level", number), textSize / 2 + 6, {w * 0.04f, bar * 0.22f},
                      kText, {0.f, 0.5f});
    renderer.DrawText(std::to_string(level->moveCount()), textSize, {w * 0.04f, bar * 0.62f}, kText,
                      {0.f, 0.5f});
    renderer.DrawText(Localization::Get("moves"), textSize / 2 + 4,
                      {w * 0.04f + static_cast<float>(textSize) * 1.5f, bar * 0.66f}, kText, {0.f, 0.5f});

    // Goal icons from the right edge leftwards.
    SpriteCache* sprites = SpriteCache::Current();
    const float icon = bar * 0.62f;
    // Right-hand cursor that each goal moves left by its count's width, the icon, and two gaps.
    // With a bar of 100 and a count 40 wide, a goal takes 40 + 62 + 8 + 30 = 140.
    float x = w * 0.96f;
    for (const auto& [id, items] : level->goalPositions()) {
        // Collecting more than the goal asks for shows 0, not a negative count.
        const std::string count = std::to_string(std::max(0, level->RemainingGoal(id)));
        const Vector2Int measured = renderer.MeasureText(count, textSize);
        x -= static_cast<float>(measured.x);
        renderer.DrawText(count, textSize, {x, bar * 0.5f}, kText, {0.f, 0.5f});
        // From here x is the icon's left edge, so x + icon * 0.5 below is its centre.
        x -= icon + bar * 0.08f;
        // Goal flights land on the icon.
        if (const Camera* camera = Camera::main())
            level->goals().GoalUIPositions[id] = camera->ScreenToWorld({x + icon * 0.5f, bar * 0.5f}, out);
        if (sprites) {
            const auto& db = ItemDatabaseSO::BuiltIn();
            // An id outside NormalItems gets no picture, but its count, its space and its landing
            // position stay.
            if (db.NormalItems.count(id)) {
                if (const auto& texture = sprites->Get(db.GetItemSprite(id), icon)) {
                    renderer.DrawTexture(*texture, {}, {x, (bar - icon) * 0.5f, icon, icon});
                }
            }
        }
        x -= bar * 0.3f;
    }

    // A win takes precedence over having run out of moves.
    const std::string* banner = level->LevelCompleted ? &Localization::Get("level_complete")
                                : _outOfMoves         ? &Localization::Get("out_of_moves")
                                                      : nullptr;
    if (banner) {
        // The band runs from 0.44 to 0.56 of the height, so the text anchored at 0.5 sits in its
        // middle.
        renderer.FillRect({0.f, h * 0.44f, w, h * 0.12f}, kBar);
        renderer.DrawText(*banner, static_cast<int>(h * 0.05f), {w * 0.5f, h * 0.5f}, kText, {0.5f, 0.5f});
    }
}

}  // namespace gf
