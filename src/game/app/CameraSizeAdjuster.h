// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Rect.h"

namespace gf {

class Camera;

// Fits the orthographic camera to the screen: the default size at the default (16:9 portrait)
// aspect, proportionally more world height on taller screens, so portrait screens all see the same
// width of the world. Wider screens would crop the board that way; they get the size that shows
// the whole play area, with a margin, between the level's top and bottom bars. Applied when it starts and
// whenever the output or the play area changes.
class CameraSizeAdjuster : public Component {
public:
    // Kept clear around the play area: half a cell.
    static constexpr float kMargin = 0.25f;
    // World units, y up from the bottom-left corner: a normal board of 8 × 10 cells where the level
    // manager centres it, for when no level is open.
    static constexpr RectF kNormalPlayArea{-2.f, -3.f, 4.f, 5.f};

    float defaultAspectRatio = 1.77777f;

    float defaultCameraSize() const { return _defaultCameraSize; }
    void SetDefaultCameraSize(float size) { _defaultCameraSize = size; }

    static float OrthographicSizeFor(Vector2Int screen, float defaultCameraSize, float defaultAspectRatio,
                                     const RectF& playArea = kNormalPlayArea, Vector2 cameraPosition = {},
                                     float safeTopAnchor = 1.f);
    // Where the open level's first board comes to rest, else the normal board.
    static RectF PlayArea();
    // Sets the camera's size for the current screen now.
    void Adjust();

protected:
    void Start() override;
    void Update() override;

private:
    Camera* _camera = nullptr;
    float _defaultCameraSize = 4.4f;
    Vector2Int _adjustedFor{-1, -1};
    RectF _playArea;
};

}  // namespace gf
