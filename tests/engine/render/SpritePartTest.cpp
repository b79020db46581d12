// SPDX-License-Identifier: MIT
// Pictures rasterised only where they show draw the same pixels as their whole rasters.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf {
namespace {

class SpritePartTest : public test::EngineFixture {
protected:
    static constexpr Vector2Int kOutput{270, 480};

    SpritePartTest() {
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->orthographicSize = 4.4f;
        scene.clearColor = {0.1f, 0.2f, 0.3f, 1.f};
    }

    // The frame's pixels and the bytes the cache held for it, with parts or with whole rasters only.
    struct Frame {
        std::vector<test::Rgba> pixels;
        size_t bytes = 0;
    };
    Frame Draw(bool parts) {
        scene.sprites().Clear();
        scene.sprites().rasteriseShownPartOnly = parts;
        // The scene did not change: only a whole frame draws it again.
        scene.RequestFullRedraw();
        scene.Draw(engine);
        Frame frame{{}, scene.sprites().bytes()};
        for (int y = 0; y < kOutput.y; ++y) {
            for (int x = 0; x < kOutput.x; ++x)
                frame.pixels.push_back(test::PixelAt(*renderer.surface(), x, y));
        }
        return frame;
    }
    // Resampling may move a channel by a step or two, nothing more.
    static void ExpectSamePicture(const Frame& part, const Frame& whole, const std::string& what) {
        int worst = 0;
        size_t worstAt = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i) {
            const int distance = part.pixels[i].DistanceTo(whole.pixels[i]);
            if (distance > worst) {
                worst = distance;
                worstAt = i;
            }
        }
        EXPECT_LE(worst, 2) << what << " at (" << worstAt % kOutput.x << ", " << worstAt / kOutput.x
                            << "): " << part.pixels[worstAt] << " instead of " << whole.pixels[worstAt];
    }

    SoftwareRenderer renderer{kOutput};
    SceneRenderer scene{renderer};
    Camera* camera = nullptr;
};

TEST_F(SpritePartTest, PictureLargerThanTheViewIsRasterisedWhereItShows) {
    auto* sprite = GameObject::Create("Picture")->AddComponent<SpriteRenderer>();
    struct Case {
        const char* sprite;
        Vector2 size;
        Vector3 position;
        bool flipX;
    };
    // Backgrounds as levels show them, and pictures with sharp edges, which show any shift of a pixel.
    constexpr Vector2 kBackground{6.5f, 11.56f};
    for (const Case& c : {Case{"backgrounds/meadow", kBackground, {}, false},
                          Case{"backgrounds/dusk", kBackground, {1.3f, -2.1f, 0.f}, false},
                          Case{"backgrounds/lagoon", kBackground, {-0.7f, 1.9f, 0.f}, true},
                          Case{"items/red", {12.f, 12.f}, {2.1f, 1.7f, 0.f}, false},
                          Case{"boards/tile_light", {12.f, 12.f}, {-3.3f, -0.9f, 0.f}, true}}) {
        sprite->transform()->localPosition = c.position;
        sprite->sprite = c.sprite;
        sprite->size = c.size;
        sprite->flipX = c.flipX;
        const Frame part = Draw(true);
        const Frame whole = Draw(false);
        ExpectSamePicture(part, whole, c.sprite);
        EXPECT_LT(part.bytes, whole.bytes * 3 / 4) << c.sprite << " held no smaller raster";
    }
}

TEST_F(SpritePartTest, LineStripIsRasterisedAlone) {
    auto* line = GameObject::Create("Outline")->AddComponent<LineRenderer>();
    line->points = {{-0.75f, -0.25f, 0.f}, {0.75f, -0.25f, 0.f}, {0.75f, 0.25f, 0.f}, {-0.75f, 0.25f, 0.f}};
    line->loop = true;
    line->width = 0.16f;
    line->textureRect = {0.23f, 0.f, 0.55f, 0.15f};
    for (const char* sprite : {"effects/hint_border_0", "effects/hint_border_1", "effects/hint_border_2",
                               "effects/hint_border_3"}) {
        line->sprite = sprite;
        const Frame part = Draw(true);
        const Frame whole = Draw(false);
        ExpectSamePicture(part, whole, sprite);
        EXPECT_LT(part.bytes, whole.bytes / 8) << sprite;
    }
}

}  // namespace
}  // namespace gf
