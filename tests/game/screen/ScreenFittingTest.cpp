// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/app/BackgroundSizeHandler.h"
#include "game/app/CameraSizeAdjuster.h"
#include "game/app/CanvasSafeArea.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

class ScreenFittingTest : public test::EngineFixture {
protected:
    ~ScreenFittingTest() override {
        Screen::SetSize({0, 0});
        Screen::SetSafeArea(std::nullopt);
    }
};

TEST(CameraSizeAdjusterRule, TallerScreensSeeMoreWorld) {
    struct Case {
        Vector2Int screen;
        float size;
    };
    const Case cases[] = {
        {{1080, 1920}, 4.4f},    {{1080, 2400}, 5.5f}, {{720, 1280}, 4.4f},
        {{1080, 2340}, 5.3625f}, {{1536, 2048}, 3.3f},  // 4:3 tablet
        {{0, 0}, 4.4f},                                 // no screen yet: the default
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CameraSizeAdjuster::OrthographicSizeFor(c.screen, 4.4f, 1.77777f), c.size, 0.002f)
            << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(ScreenFittingTest, CameraIsFittedAtStartAndWhenTheOutputResizes) {
    Screen::SetSize({1080, 1920});
    GameObject* object = GameObject::Create("Main Camera");
    auto* camera = object->AddComponent<Camera>();
    object->AddComponent<CameraSizeAdjuster>();
    engine.RunFrame();
    EXPECT_NEAR(camera->orthographicSize, 4.4f, 1e-3f);

    Screen::SetSize({1080, 2400});
    engine.RunFrame();
    EXPECT_NEAR(camera->orthographicSize, 5.5f, 2e-3f);

    camera->orthographicSize = 1.f;
    engine.RunFrame();
    EXPECT_EQ(camera->orthographicSize, 1.f) << "only a resize refits";
}

TEST_F(ScreenFittingTest, SafeAreaAnchorsFollowTheSidesAndTopButNeverDropBelowTheFloor) {
    struct Case {
        const char* name;
        Vector2Int screen;
        std::optional<RectInt> safeArea;  // y down from the top
        Vector2 min;
        Vector2 max;
    };
    const Case cases[] = {
        {"desktop: the whole window", {1080, 1920}, std::nullopt, {0.f, 0.f}, {1.f, 1.f}},
        {"small notch: floor", {1080, 2400}, RectInt{0, 48, 1080, 2352}, {0.f, 0.f}, {1.f, 0.98f}},
        {"deep notch follows the top", {1080, 2400}, RectInt{0, 60, 1080, 2340}, {0.f, 0.f}, {1.f, 0.975f}},
        {"very deep notch clamps to 0.96",
         {1080, 2400},
         RectInt{0, 240, 1080, 2100},
         {0.f, 0.f},
         {1.f, 0.96f}},
        {"bottom inset ignored", {1080, 2400}, RectInt{0, 0, 1080, 2300}, {0.f, 0.f}, {1.f, 1.f}},
        {"side insets", {2400, 1080}, RectInt{120, 0, 2160, 1080}, {0.05f, 0.f}, {0.95f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.screen);
        Screen::SetSafeArea(c.safeArea);
        GameObject* object = GameObject::Create("SafeArea");
        auto* area = object->AddComponent<CanvasSafeArea>();
        EXPECT_NEAR(area->minAnchor.x, c.min.x, 1e-4f);
        EXPECT_NEAR(area->minAnchor.y, c.min.y, 1e-4f);
        EXPECT_NEAR(area->maxAnchor.x, c.max.x, 1e-4f);
        EXPECT_NEAR(area->maxAnchor.y, c.max.y, 1e-4f);
        GameObject::Destroy(object);
    }
}

TEST(BackgroundSizeHandlerValue, CarriesTheArtAspect) {
    EXPECT_FLOAT_EQ(BackgroundSizeHandler::default_aspect, 2.1653f);
}

}  // namespace
}  // namespace gf
