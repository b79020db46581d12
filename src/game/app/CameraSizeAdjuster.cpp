// SPDX-License-Identifier: MIT
#include "game/app/CameraSizeAdjuster.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace gf {

float CameraSizeAdjuster::OrthographicSizeFor(Vector2Int screen, float defaultCameraSize,
                                              float defaultAspectRatio) {
    if (screen.x <= 0 || screen.y <= 0 || defaultAspectRatio <= 0.f) return defaultCameraSize;
    return defaultCameraSize * (static_cast<float>(screen.y) / static_cast<float>(screen.x)) /
           defaultAspectRatio;
}

void CameraSizeAdjuster::Start() {
    _camera = gameObject()->GetComponent<Camera>();
    if (!_camera) _camera = Camera::main();
    Adjust();
}

void CameraSizeAdjuster::Update() {
    if (Screen::size() != _adjustedFor) Adjust();
}

void CameraSizeAdjuster::Adjust() {
    _adjustedFor = Screen::size();
    if (!_camera) return;
    _camera->orthographicSize = OrthographicSizeFor(_adjustedFor, _defaultCameraSize, defaultAspectRatio);
}

}  // namespace gf
