// SPDX-License-Identifier: MIT
#pragma once

#include "engine/platform/IdleFrameGate.h"
#include "engine/render/FrameStatsOverlay.h"

#include <functional>
#include <optional>

namespace gf {

class Engine;
class EventPump;
class SceneRenderer;

// Ends each frame of the window loop: draws the scene and the frame-time overlay and presents them
// when something changed, otherwise leaves the last picture up and sleeps until input or the engine's
// next deadline.
class FramePresenter {
public:
    // `pump` may be null (headless): nothing waits. With a pump, F3 toggles the overlay.
    FramePresenter(SceneRenderer& scene, EventPump* pump);

    IdleFrameGate gate;
    FrameStatsOverlay overlay;

    // Call as the engine's render step. `mustDraw` forces this frame; `beforePresent` runs between
    // drawing and presenting (screenshots). Returns whether the frame was drawn.
    bool Render(Engine& engine, bool mustDraw = false, const std::function<void()>& beforePresent = {});
    // Frames presented by Render.
    int64_t framesDrawn() const { return _drawn; }

private:
    SceneRenderer& _scene;
    EventPump* _pump;
    RenderStats _sceneStats;
    std::optional<RectInt> _overlayArea;  // as last drawn
    double _lastFixedTime = 0.0;
    bool _drewOnce = false;
    int64_t _drawn = 0;
};

}  // namespace gf
