// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/SpriteCache.h"

#include <cstddef>
#include <vector>

namespace gf {

class Drawable;
class Engine;
class Renderer;

// Draws a frame of the loaded scenes: clears, then every active Drawable by draw order. Owns the
// sprite cache of its renderer and keeps Screen's size current.
class SceneRenderer {
public:
    explicit SceneRenderer(Renderer& renderer);

    Color clearColor{0.f, 0.f, 0.f, 1.f};

    // Begins the frame and draws it; the caller presents it (and may screenshot it first).
    void Draw(const Engine& engine);
    // Whether drawing now would give a different picture than the last Draw: something was added,
    // removed, moved, recoloured, or animates by itself, or the camera or output changed.
    bool HasChanges(const Engine& engine);
    Renderer& renderer() { return _renderer; }
    SpriteCache& sprites() { return _sprites; }

private:
    void Collect(const Engine& engine);
    size_t Digest(bool& animating) const;

    Renderer& _renderer;
    SpriteCache _sprites;
    std::vector<Drawable*> _drawables;
    size_t _drawnDigest = 0;
    bool _drawnAnything = false;
};

}  // namespace gf
