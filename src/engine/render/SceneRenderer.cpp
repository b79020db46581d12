// SPDX-License-Identifier: MIT
#include "engine/render/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <functional>

namespace gf {
namespace {

// Draws the scene's drawables in order and, where the renderer keeps its pixels, redraws only what
// differs from the last frame. Each draw collects and measures the drawables, then either asks for
// the whole output or lets FindChanges compare this frame's records with those in _last to fill
// _region. DrawWhole or DrawAreas then does the drawing, and the records, view and digest are
// stored for the next comparison. HasChanges answers from the digest and view alone, and leaves
// its collected list for a DrawAsChecked that follows at once.
template <typename T>
void Mix(size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace

bool SceneRenderer::ByAddress(const Drawn& a, const Drawn& b) {
    // Addresses of drawables gone since are compared, never followed.
    return reinterpret_cast<uintptr_t>(a.drawable) < reinterpret_cast<uintptr_t>(b.drawable);
}

SceneRenderer::SceneRenderer(Renderer& renderer) : _renderer(renderer), _sprites(renderer) {
    Screen::SetSize(renderer.outputSize());
}

void SceneRenderer::Collect(const Engine& engine) {
    _drawables = engine.FindObjectsOfType<Drawable>();
    // The stable sort leaves drawables of equal draw order in the sequence the engine returned
    // them, so ties do not swap between sorts of the same list.
    std::stable_sort(_drawables.begin(), _drawables.end(),
                     [](const Drawable* a, const Drawable* b) { return a->drawOrder() < b->drawOrder(); });
}

// Mixing depends on the sequence, so a changed draw order alters the digest even when every single
// state is the same. The hashing goes on after the first animating drawable is found.
size_t SceneRenderer::Digest(bool& animating) const {
    animating = false;
    size_t seed = _drawables.size();
    for (const Drawable* drawable : _drawables) {
        Mix(seed, reinterpret_cast<uintptr_t>(drawable));
        Mix(seed, drawable->stateHash());
        animating = animating || drawable->isAnimating();
    }
    return seed;
}

// Without a main camera or active bloom the View keeps its defaults, so gaining or losing either
// one compares as a change.
SceneRenderer::View SceneRenderer::CurrentView() const {
    View view;
    view.output = _renderer.outputSize();
    if (const Camera* camera = Camera::main()) {
        view.camera = camera;
        view.eye = camera->transform()->position();
        view.cameraSize = camera->orthographicSize;
    }
    if (const BloomSettings* bloom = PostProcessVolume::activeBloom()) {
        view.bloom = true;
        view.bloomIntensity = bloom->intensity;
        view.bloomSpread = bloom->spread;
    }
    view.clear = clearColor;
    return view;
}

void SceneRenderer::Measure(Vector2Int output) {
    const RectInt whole{0, 0, output.x, output.y};
    _frame.clear();
    for (Drawable* drawable : _drawables) {
        std::optional<RectInt> bounds = drawable->ScreenBounds(output);
        // Bounds of {-10,0,30,20} in a 100 x 100 output become {0,0,20,20}. Those fully outside
        // become empty, which is how DrawWhole knows to skip them.
        if (bounds) bounds = Intersection(*bounds, whole);
        _frame.push_back({drawable, drawable->stateHash(), bounds, drawable->isAnimating()});
    }
    // Drawing needs draw order while the comparison needs address order, hence two copies of the
    // same records.
    _sorted.assign(_frame.begin(), _frame.end());
    std::sort(_sorted.begin(), _sorted.end(), ByAddress);
}

void SceneRenderer::FindChanges() {
    for (const RectInt& area : _invalidated) _region.Add(area);
    // Both frames by address, walked side by side: drawables that came, went or changed.
    size_t last = 0;
    // If the last frame held addresses 1 and 3 and this one holds 2 and 3, then 1 is gone and adds
    // its old bounds, 2 is new and adds its bounds, and 3 is compared with its former record.
    for (const Drawn& current : _sorted) {
        while (last < _last.size() && ByAddress(_last[last], current)) _region.Add(_last[last++].bounds);
        if (last < _last.size() && _last[last].drawable == current.drawable) {
            const Drawn& before = _last[last++];
            // Old bounds are added to erase the former picture, new ones to draw the present one.
            // A drawable that animated last time is redrawn once more after it stops.
            if (current.bounds != before.bounds || current.animating || before.animating) {
                _region.Add(before.bounds);
                _region.Add(current.bounds);
            } else if (current.state != before.state || before.standIn) {
                AddChangedAreas(current);
            }
        } else {
            _region.Add(current.bounds);
        }
    }
    while (last < _last.size()) _region.Add(_last[last++].bounds);
}

void SceneRenderer::AddChangedAreas(const Drawn& drawn) {
    _changedAreas.clear();
    if (!drawn.drawable->ChangedAreas(_renderer.outputSize(), _changedAreas)) {
        // Old and new bounds are the same here.
        _region.Add(drawn.bounds);
        return;
    }
    for (const RectInt& area : _changedAreas) _region.Add(area);
}

void SceneRenderer::DrawOne(const Drawn& drawn) {
    const uint64_t standIns = _sprites.standInsServed();
    drawn.drawable->Draw(_renderer);
    if (_sprites.standInsServed() != standIns) _standIns.push_back(drawn.drawable);
}

// Only the address of the key matters to ByAddress. This must run before _sorted is swapped into
// _last, since the flag is read from there by the next FindChanges. A drawable listed twice,
// having been drawn in two areas, is just marked twice.
void SceneRenderer::NoteStandIns() {
    for (Drawable* drawable : _standIns) {
        const Drawn key{drawable, 0, std::nullopt, false};
        auto [first, last] = std::equal_range(_sorted.begin(), _sorted.end(), key, ByAddress);
        for (auto it = first; it != last; ++it) it->standIn = true;
    }
    _standIns.clear();
}

void SceneRenderer::DrawWhole() {
    _renderer.BeginFrame(clearColor);
    for (const Drawn& drawn : _frame) {
        if (!drawn.bounds || !drawn.bounds->empty()) DrawOne(drawn);
    }
}

void SceneRenderer::DrawAreas() {
    _renderer.BeginPartialFrame();
    for (const RectInt& area : _region.rects()) {
        _renderer.BeginArea(area, clearColor);
        for (const Drawn& drawn : _frame) {
            // Drawables without bounds are drawn in every area, and one that spans several areas
            // is drawn once for each, confined by the clip.
            if (!drawn.bounds || Intersects(*drawn.bounds, area)) DrawOne(drawn);
        }
        _lastAreas.push_back(area);
    }
    _renderer.EndArea();
}

void SceneRenderer::Draw(const Engine& engine) {
    _checkedDrawables = false;
    DrawAsChecked(engine);
}

// After HasChanges the collected pointers are used as they are, so no drawable may be destroyed in
// between. The flag is dropped at once, so a list serves one draw.
void SceneRenderer::DrawAsChecked(const Engine& engine) {
    const Vector2Int output = _renderer.outputSize();
    Screen::SetSize(output);
    if (!_checkedDrawables) Collect(engine);
    _checkedDrawables = false;
    Measure(output);
    const View view = CurrentView();
    _region.Reset(output);
    // A partial frame needs an earlier picture that is still in the output and was drawn under the
    // same view; otherwise everything is redrawn.
    if (_fullRequested || !_drawnAnything || !_renderer.keepsPixels() || view != _lastView) {
        _region.AddWhole();
    } else {
        FindChanges();
    }
    _lastAreas.clear();
    _lastFrameWhole = _region.whole();
    if (_lastFrameWhole) {
        DrawWhole();
    } else {
        DrawAreas();
    }

    NoteStandIns();
    // The swap makes this frame's records the reference and leaves the old ones in _sorted, where
    // the next Measure overwrites them.
    _last.swap(_sorted);
    _invalidated.clear();
    _fullRequested = false;
    _lastView = view;
    bool animating = false;
    _drawnDigest = Digest(animating);
    _drawnAnything = true;
}

bool SceneRenderer::HasChanges(const Engine& engine) {
    if (!_drawnAnything) return true;
    Collect(engine);
    _checkedDrawables = true;
    bool animating = false;
    const size_t digest = Digest(animating);
    return animating || digest != _drawnDigest || CurrentView() != _lastView;
}

}  // namespace gf
