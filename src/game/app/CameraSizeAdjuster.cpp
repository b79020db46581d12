// SPDX-License-Identifier: MIT
#include "game/app/CameraSizeAdjuster.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/app/LevelHud.h"
#include "game/board/Board.h"
#include "game/board/LevelGrid.h"
#include "game/turn/LevelManager.h"

#include <algorithm>

namespace gf {

float CameraSizeAdjuster::OrthographicSizeFor(Vector2Int screen, float defaultCameraSize,
                                              float defaultAspectRatio, const RectF& playArea,
                                              Vector2 cameraPosition) {
    if (screen.x <= 0 || screen.y <= 0 || defaultAspectRatio <= 0.f) return defaultCameraSize;
    const float tall = static_cast<float>(screen.y) / static_cast<float>(screen.x);
    const float widthFit = defaultCameraSize * tall / defaultAspectRatio;
    // The size is half the view's height; the view is 1 / tall times as wide, and the bar covers the
    // top kBarShare of it.
    const float sideways =
        std::max(cameraPosition.x - playArea.x, playArea.x + playArea.w - cameraPosition.x) + kMargin;
    const float below = cameraPosition.y - playArea.y + kMargin;
    const float above =
        (playArea.y + playArea.h + kMargin - cameraPosition.y) / (1.f - 2.f * LevelHud::kBarShare);
    return std::max({widthFit, sideways * tall, below, above});
}

RectF CameraSizeAdjuster::PlayArea() {
    const LevelManager* level = LevelManager::AwakeInstance();
    if (!level || !level->isInitialized() || level->boards().empty()) return kNormalPlayArea;
    const Board& board = *level->boards().front();
    // The board slides in sideways; its height is already where it stays.
    return {level->initialXPos, level->transform()->position().y,
            static_cast<float>(board.Width()) * LevelGrid::kCellSize,
            static_cast<float>(board.Height()) * LevelGrid::kCellSize};
}

void CameraSizeAdjuster::Start() {
    _camera = gameObject()->GetComponent<Camera>();
    if (!_camera) _camera = Camera::main();
    Adjust();
}

void CameraSizeAdjuster::Update() {
    if (Screen::size() != _adjustedFor || PlayArea() != _playArea) Adjust();
}

void CameraSizeAdjuster::Adjust() {
    _adjustedFor = Screen::size();
    _playArea = PlayArea();
    if (!_camera) return;
    _camera->orthographicSize = OrthographicSizeFor(_adjustedFor, _defaultCameraSize, defaultAspectRatio,
                                                    _playArea, _camera->transform()->position().XY());
}

}  // namespace gf
