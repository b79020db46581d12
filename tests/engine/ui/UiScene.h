// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "support/EngineFixture.h"
#include "support/Pixels.h"

#include <memory>

namespace gf::test {

// A headless engine with a screen of a chosen size and a canvas on it; Render() draws the scene with
// the software renderer so tests can read pixels.
class UiScene : public EngineFixture {
protected:
    static constexpr Color kClear{0.f, 0.f, 0.f, 1.f};

    explicit UiScene(Vector2Int screen = {1080, 1920}) : _screen(screen) {
        Screen::SetSize(screen);
        canvas = UiBuilder::CreateCanvas("Canvas");
        root = canvas->gameObject()->GetComponent<RectTransform>();
    }
    ~UiScene() override {
        Screen::SetSize({0, 0});
        Screen::SetSafeArea(std::nullopt);
    }

    void Render() {
        if (!renderer) {
            renderer = std::make_unique<SoftwareRenderer>(_screen);
            scene = std::make_unique<SceneRenderer>(*renderer);
            scene->clearColor = kClear;
        }
        scene->Draw(engine);
    }
    Rgba At(int x, int y) const { return PixelAt(*renderer->surface(), x, y); }
    Rgba At(Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels of `rect` (output pixels) that are not the clear colour.
    int Lit(const RectInt& rect) const {
        int count = 0;
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            for (int x = rect.x; x < rect.x + rect.w; ++x)
                count += At(x, y).DistanceTo(Rgba::From(kClear)) > 16;
        }
        return count;
    }

    Canvas* canvas;
    RectTransform* root;
    std::unique_ptr<SoftwareRenderer> renderer;
    std::unique_ptr<SceneRenderer> scene;

private:
    Vector2Int _screen;
};

}  // namespace gf::test
