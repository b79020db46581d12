// SPDX-License-Identifier: MIT
#include "engine/platform/FramePresenter.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/EventPump.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"

#include <cmath>

namespace gf {

FramePresenter::FramePresenter(SceneRenderer& scene, EventPump* pump)
    : _scene(scene), _pump(pump), _lastFixedTime(Time::fixedTime()) {
    if (_pump) {
        _pump->onFunctionKey = [this](int key) {
            if (key == 3) overlay.Toggle();
        };
    }
}

bool FramePresenter::Render(Engine& engine, bool mustDraw, const std::function<void()>& beforePresent) {
    Renderer& renderer = _scene.renderer();
    const double fixedTime = Time::fixedTime();
    const int fixedSteps =
        Time::fixedDeltaTime() > 0.f
            ? static_cast<int>(std::lround((fixedTime - _lastFixedTime) / Time::fixedDeltaTime()))
            : 0;
    _lastFixedTime = fixedTime;
    overlay.Record(Time::unscaledDeltaTime(), fixedSteps, _sceneStats, Time::unscaledTime());

    IdleFrameGate::FrameState state;
    state.mustDraw = mustDraw || !_drewOnce;
    state.eventsArrived = _pump && _pump->eventsHandled() > 0;
    state.overlayChanged = overlay.changed();
    // A raster standing in for a size that just came to rest needs a few more frames to be replaced.
    state.sceneChanged = _scene.HasChanges(engine) || _scene.sprites().settling();
    state.secondsUntilDue = engine.SecondsUntilDue();
    const IdleFrameGate::Decision decision = gate.Decide(state);
    if (!decision.draw) {
        if (_pump && decision.waitMilliseconds > 0) {
            _pump->WaitForEvent(decision.waitMilliseconds);
            engine.NoteIdleWait(decision.waitMilliseconds / 1000.0);
        }
        return false;
    }
    // A forced frame (a screenshot) and an exposed window are drawn whole; the overlay is drawn over
    // the scene, so the scene redraws where it was and where it goes, or it would pile up.
    if (state.mustDraw || (_pump && _pump->windowExposed())) _scene.RequestFullRedraw();
    const std::optional<RectInt> overlayArea = overlay.Bounds(renderer);
    if (_overlayArea) _scene.Invalidate(*_overlayArea);
    if (overlayArea) _scene.Invalidate(*overlayArea);
    _overlayArea = overlayArea;
    _scene.DrawAsChecked(engine);
    // The scene's own counts: the overlay does not count itself.
    _sceneStats = renderer.frameStats();
    overlay.Draw(renderer);
    overlay.MarkDrawn();
    if (beforePresent) beforePresent();
    renderer.Present();
    _drewOnce = true;
    _drawn++;
    return true;
}

}  // namespace gf
