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

template <typename T>
void Mix(size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace

SceneRenderer::SceneRenderer(Renderer& renderer) : _renderer(renderer), _sprites(renderer) {
    Screen::SetSize(renderer.outputSize());
}

void SceneRenderer::Collect(const Engine& engine) {
    _drawables = engine.FindObjectsOfType<Drawable>();
    std::stable_sort(_drawables.begin(), _drawables.end(),
                     [](const Drawable* a, const Drawable* b) { return a->drawOrder() < b->drawOrder(); });
}

size_t SceneRenderer::Digest(bool& animating) const {
    animating = false;
    size_t seed = _drawables.size();
    const Vector2Int output = _renderer.outputSize();
    Mix(seed, output.x);
    Mix(seed, output.y);
    if (const Camera* camera = Camera::main()) {
        const Vector3 eye = camera->transform()->position();
        Mix(seed, eye.x);
        Mix(seed, eye.y);
        Mix(seed, camera->orthographicSize);
    }
    const BloomSettings* bloom = PostProcessVolume::activeBloom();
    Mix(seed, bloom != nullptr);
    for (const Drawable* drawable : _drawables) {
        Mix(seed, reinterpret_cast<uintptr_t>(drawable));
        Mix(seed, drawable->stateHash());
        animating = animating || drawable->isAnimating();
    }
    return seed;
}

void SceneRenderer::Draw(const Engine& engine) {
    Screen::SetSize(_renderer.outputSize());
    _renderer.BeginFrame(clearColor);
    Collect(engine);
    for (Drawable* drawable : _drawables) drawable->Draw(_renderer);
    bool animating = false;
    _drawnDigest = Digest(animating);
    _drawnAnything = true;
}

bool SceneRenderer::HasChanges(const Engine& engine) {
    if (!_drawnAnything) return true;
    Collect(engine);
    bool animating = false;
    const size_t digest = Digest(animating);
    return animating || digest != _drawnDigest;
}

}  // namespace gf
