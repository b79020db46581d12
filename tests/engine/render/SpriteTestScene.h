// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"
#include "support/Pixels.h"

#include <SDL2/SDL.h>

#include <filesystem>

#include <unistd.h>
#include <fstream>
#include <string>

namespace gf::test {

// Bounds of changed pixels: left, top, right and bottom inclusive; empty when right < left.
struct PixelBounds {
    int left = 0;
    int top = 0;
    // With right one less than left, a default box is empty and width() gives -1 - 0 + 1 = 0.
    int right = -1;
    int bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    // Testing one axis is enough for boxes from Changed(), which updates all four edges together
    // for each pixel it counts.
    bool empty() const { return right < left; }
};

// A software-rendered scene with a camera at the origin and a few plain test sprites in a private
// assets folder: "test/white" (a full white square), "test/left" (white left half) and "test/bar"
// (a white 4:1 bar).
class SpriteTestScene : public EngineFixture {
protected:
    static constexpr Color kClear{0.f, 0.f, 0.f, 1.f};
    static constexpr Vector2Int kOutput{200, 400};

    SpriteTestScene() {
        // The process id keeps parallel test programs apart, and the object's address keeps
        // fixtures alive at the same time in one process apart.
        _assets = std::filesystem::temp_directory_path() /
                  ("gleamfall-sprites-" + std::to_string(::getpid()) + "-" +
                   std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(_assets / "sprites" / "test");
        Write("white",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">)"
              R"(<rect x="0" y="0" width="64" height="64" fill="#ffffff"/></svg>)");
        Write("left", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">)"
                      R"(<rect x="0" y="0" width="32" height="64" fill="#ffffff"/></svg>)");
        Write("bar",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 64" width="256" height="64">)"
              R"(<rect x="0" y="0" width="256" height="64" fill="#ffffff"/></svg>)");
        Resources::SetAssetsRoot(_assets.string());
        cameraObject = GameObject::Create("Camera");
        camera = cameraObject->AddComponent<Camera>();
        // The size is half the visible height: 400 px / (2 * 5) gives 40 px per unit, so the 200
        // px width shows 5 units.
        camera->orthographicSize = 5.f;  // 40 px per unit on 200 x 400
        scene.clearColor = kClear;
    }
    ~SpriteTestScene() override {
        // The root is static state that outlives this fixture, so it is reset before the folder it
        // points to is removed.
        Resources::SetAssetsRoot("");
        std::error_code ignored;
        // The overload taking an error code reports a failed removal there, where the other would
        // throw out of a destructor.
        std::filesystem::remove_all(_assets, ignored);
    }

    // Returns the component so a test can go on changing it, for instance to swap the full white
    // square for another sprite before DrawFrame().
    SpriteRenderer* MakeSprite(const std::string& name, Vector3 position, Color color = {}, int order = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform()->localPosition = position;
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->sprite = "test/white";
        sprite->color = color;
        sprite->sortingOrder = order;
        return sprite;
    }

    void DrawFrame() { scene.Draw(engine); }
    Rgba At(int x, int y) const { return PixelAt(*renderer.surface(), x, y); }
    // The casts drop the fraction, so (99.9, 20.5) reads pixel (99, 20).
    Rgba At(Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    PixelBounds Changed() const {
        // The box starts inside out, so the first changed pixel sets every edge. If nothing
        // changed it stays that way: empty() is true, but width() is -1 - 200 + 1 = -200, so test
        // empty() before using the sizes.
        PixelBounds b{kOutput.x, kOutput.y, -1, -1};
        const Rgba clear = Rgba::From(kClear);
        for (int y = 0; y < kOutput.y; ++y) {
            for (int x = 0; x < kOutput.x; ++x) {
                // Pixels within a distance of 8 from the clear colour count as background, so
                // slight colour differences do not widen the box.
                if (At(x, y).DistanceTo(clear) <= 8) continue;
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
        }
        return b;
    }

    // Declared before scene, which is constructed from it; members are initialised in declaration
    // order.
    SoftwareRenderer renderer{kOutput};
    SceneRenderer scene{renderer};
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;

private:
    void Write(const std::string& name, const std::string& svg) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when Write() returns.
        std::ofstream(_assets / "sprites" / "test" / (name + ".svg")) << svg;
    }

    std::filesystem::path _assets;
};

}  // namespace gf::test
