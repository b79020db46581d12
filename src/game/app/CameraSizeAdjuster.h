// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace gf {

class Camera;

// Fits the orthographic camera to the screen: the default size at the default (16:9 portrait)
// aspect, proportionally more world height on taller screens. Applied when it starts and whenever
// the output changes size.
class CameraSizeAdjuster : public Component {
public:
    float defaultAspectRatio = 1.77777f;

    float defaultCameraSize() const { return _defaultCameraSize; }
    void SetDefaultCameraSize(float size) { _defaultCameraSize = size; }

    static float OrthographicSizeFor(Vector2Int screen, float defaultCameraSize, float defaultAspectRatio);
    // Sets the camera's size for the current screen now.
    void Adjust();

protected:
    void Start() override;
    void Update() override;

private:
    Camera* _camera = nullptr;
    float _defaultCameraSize = 4.4f;
    Vector2Int _adjustedFor{-1, -1};
};

}  // namespace gf
