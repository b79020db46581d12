// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteCache.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace gf {

class Drawable;
class Engine;
class Renderer;

// Draws a frame of the loaded scenes: every active Drawable by draw order, skipping those outside
// the output. Over a renderer that keeps its pixels only the parts that changed since the last frame
// are cleared and drawn again. Owns the sprite cache of its renderer and keeps Screen's size current.
class SceneRenderer {
public:
    explicit SceneRenderer(Renderer& renderer);

    Color clearColor{0.f, 0.f, 0.f, 1.f};

    // Begins the frame and draws it; the caller presents it (and may screenshot it first).
    void Draw(const Engine& engine);
    // Draw, with the drawables HasChanges just found: for a frame loop that asks, then draws with nothing
    // run in between (finding them walks every component of the scene).
    void DrawAsChecked(const Engine& engine);
    // Whether drawing now would give a different picture than the last Draw: something was added,
    // removed, moved, recoloured, or animates by itself, or the camera or output changed.
    bool HasChanges(const Engine& engine);
    // The next Draw redraws the whole output (the window was exposed, a screenshot is due).
    void RequestFullRedraw() { _fullRequested = true; }
    // The next Draw redraws `area` too (something drawn over the scene moved or went).
    void Invalidate(const RectInt& area) { _invalidated.push_back(area); }
    // The areas the last Draw redrew; empty after a whole frame or one where nothing changed.
    const std::vector<RectInt>& lastAreas() const { return _lastAreas; }
    bool lastFrameWhole() const { return _lastFrameWhole; }
    Renderer& renderer() { return _renderer; }
    SpriteCache& sprites() { return _sprites; }

private:
    // A drawable as a frame drew it.
    struct Drawn {
        Drawable* drawable;
        size_t state;
        std::optional<RectInt> bounds;  // within the output; nullopt: all of it
        bool animating;
        bool standIn = false;  // drawn with a raster of another size
    };
    // What every drawable depends on.
    struct View {
        Vector2Int output;
        const void* camera = nullptr;
        Vector3 eye;
        float cameraSize = 0.f;
        bool bloom = false;
        float bloomIntensity = 0.f;
        float bloomSpread = 0.f;
        Color clear;
        bool operator==(const View&) const = default;
    };

    static bool ByAddress(const Drawn& a, const Drawn& b);
    void Collect(const Engine& engine);
    // Of the drawables and their states; what they all depend on is the View.
    size_t Digest(bool& animating) const;
    View CurrentView() const;
    void Measure(Vector2Int output);
    // Adds what changed since the last frame to _region.
    void FindChanges();
    // Adds what a drawable whose state alone changed reports as changed, else its bounds.
    void AddChangedAreas(const Drawn& drawn);
    void DrawWhole();
    void DrawAreas();
    void DrawOne(const Drawn& drawn);
    // Marks the drawables that got a stand-in raster, so the next frame draws them again.
    void NoteStandIns();

    Renderer& _renderer;
    SpriteCache _sprites;
    std::vector<Drawable*> _drawables;
    std::vector<Drawn> _frame;   // draw order
    std::vector<Drawn> _sorted;  // this frame by address
    std::vector<Drawn> _last;    // the last drawn frame, by address
    std::vector<RectInt> _invalidated;
    std::vector<RectInt> _changedAreas;  // reused
    std::vector<Drawable*> _standIns;    // this frame's
    std::vector<RectInt> _lastAreas;
    DirtyRegion _region;
    View _lastView;
    size_t _drawnDigest = 0;
    bool _drawnAnything = false;
    bool _checkedDrawables = false;  // _drawables as HasChanges found them
    bool _fullRequested = false;
    bool _lastFrameWhole = false;
};

}  // namespace gf
