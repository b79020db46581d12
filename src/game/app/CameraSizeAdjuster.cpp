// SPDX-License-Identifier: MIT
#include "game/app/CameraSizeAdjuster.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/app/CanvasSafeArea.h"
#include "game/app/InGameScreen.h"
#include "game/board/Board.h"
#include "game/board/LevelGrid.h"
#include "game/turn/LevelManager.h"

#include <algorithm>

namespace gf {

// Works out how much world height the camera must show so that the width fit holds and the play
// area stays clear of the bars, then applies it. Update compares the screen size and play area
// with those of the last Adjust and refits on a difference. Adjust stores both before it checks
// for a camera, so a missing camera does not make it run again each frame.
float CameraSizeAdjuster::OrthographicSizeFor(Vector2Int screen, float defaultCameraSize,
                                              float defaultAspectRatio, const RectF& playArea,
                                              Vector2 cameraPosition, float safeTopAnchor) {
    if (screen.x <= 0 || screen.y <= 0 || defaultAspectRatio <= 0.f) return defaultCameraSize;
    const float tall = static_cast<float>(screen.y) / static_cast<float>(screen.x);
    // With the defaults, 1080 × 1920 gives 4.4 and 1080 × 2160 gives 4.4 × 2 / 1.77777, about
    // 4.95.
    const float widthFit = defaultCameraSize * tall / defaultAspectRatio;
    // The size is half the view's height; the view is 1 / tall times as wide, and the bars cover their
    // shares of it at the top and the bottom.
    const float sideways =
        std::max(cameraPosition.x - playArea.x, playArea.x + playArea.w - cameraPosition.x) + kMargin;
    // A bar covering share s of the full height 2 × size leaves size × (1 - 2s) on its side of the
    // centre. The normal area needs 3.25 units below a camera at y = 0, so a share of 0.1 asks for
    // 3.25 / 0.8, about 4.06.
    const float below =
        (cameraPosition.y - playArea.y + kMargin) / (1.f - 2.f * InGameScreen::BottomBarShare(screen));
    const float above = (playArea.y + playArea.h + kMargin - cameraPosition.y) /
                        (1.f - 2.f * InGameScreen::TopBarShare(screen, safeTopAnchor));
    // Half the view's width is size / tall, hence the product. The largest value meets all four
    // demands at once.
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
    // Below a notch the bar starts lower.
    const RectInt safe = Screen::safeArea();
    // AnchorsFor wants y up from the bottom, so the rectangle is flipped first. On a screen 2000
    // pixels high, a safe area at y = 100 with height 1850 ends 50 above the bottom; its top at
    // 1900 gives 0.95, which is raised to 0.96.
    Vector2 minAnchor, maxAnchor;
    CanvasSafeArea::AnchorsFor(
        {static_cast<float>(safe.x), static_cast<float>(_adjustedFor.y - safe.y - safe.h),
         static_cast<float>(safe.w), static_cast<float>(safe.h)},
        _adjustedFor, minAnchor, maxAnchor);
    _camera->orthographicSize =
        OrthographicSizeFor(_adjustedFor, _defaultCameraSize, defaultAspectRatio, _playArea,
                            _camera->transform()->position().XY(), maxAnchor.y);
}

}  // namespace gf
