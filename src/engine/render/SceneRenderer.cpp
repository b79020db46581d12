// SPDX-License-Identifier: MIT
#include "engine/render/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace gf {

void SceneRenderer::Draw(const Engine& engine) {
    _renderer.BeginFrame(clearColor);
    _drawables = engine.FindObjectsOfType<Drawable>();
    std::stable_sort(_drawables.begin(), _drawables.end(),
                     [](const Drawable* a, const Drawable* b) { return a->drawOrder() < b->drawOrder(); });
    for (Drawable* drawable : _drawables) drawable->Draw(_renderer);
}

}  // namespace gf
