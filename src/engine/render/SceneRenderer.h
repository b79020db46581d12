// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <vector>

namespace gf {

class Drawable;
class Engine;
class Renderer;

// Draws a frame of the loaded scenes: clears, then every active Drawable by draw order.
class SceneRenderer {
public:
    explicit SceneRenderer(Renderer& renderer) : _renderer(renderer) {}

    Color clearColor{0.f, 0.f, 0.f, 1.f};

    // Begins the frame and draws it; the caller presents it (and may screenshot it first).
    void Draw(const Engine& engine);
    Renderer& renderer() { return _renderer; }

private:
    Renderer& _renderer;
    std::vector<Drawable*> _drawables;
};

}  // namespace gf
