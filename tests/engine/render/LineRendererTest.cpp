// SPDX-License-Identifier: MIT
#include "SpriteTestScene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using test::Rgba;

// Checks that a line component is painted as a band of the given width, colour and texture along
// its points. MakeLine puts a line into the fixture's scene, DrawFrame renders it in software, and
// the tests read single pixels or the bounds of what changed. World points land on screen at 40
// pixels per unit around (100, 200), with y pointing down. The last test swaps in a NullRenderer,
// where only draw counts matter.
class LineRendererTest : public test::SpriteTestScene {
protected:
    LineRenderer* MakeLine(std::vector<Vector3> points, float width, Color color) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->points = std::move(points);
        line->width = width;
        line->color = color;
        return line;
    }
};

TEST_F(LineRendererTest, PaintsABandAlongTheLine) {
    const Color green{0, 1, 0, 1};
    // (-1, 0) to (1, 1): pixels (60, 200) to (140, 160), 8 px wide.
    MakeLine({{-1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}}, 0.2f, green);
    DrawFrame();
    // Samples keep off 0 and 1, where the band ends and a pixel may be only partly covered.
    for (const float t : {0.05f, 0.25f, 0.5f, 0.75f, 0.95f}) {
        SCOPED_TRACE(t);
        const Vector2 on = Vector2::Lerp({60.f, 200.f}, {140.f, 160.f}, t);
        EXPECT_EQ(At(on), Rgba::From(green));
        // 10 px straight above or below is well outside a band of half width 4.
        EXPECT_EQ(At(on + Vector2{0.f, -10.f}), Rgba::From(kClear));
        EXPECT_EQ(At(on + Vector2{0.f, 10.f}), Rgba::From(kClear));
    }
    const test::PixelBounds b = Changed();
    // The band runs along (80, -40), length 89.4, so its half width of 4 reaches 4 * 40 / 89.4 =
    // 1.8 pixels beyond each end point: about 58 to 142.
    EXPECT_NEAR(b.left, 58, 2);
    EXPECT_NEAR(b.right, 142, 2);
}

TEST_F(LineRendererTest, ClosedLoopJoinsTheLastPointToTheFirst) {
    const Color red{1, 0, 0, 1};
    LineRenderer* line =
        MakeLine({{-1.f, -1.f, 0.f}, {1.f, -1.f, 0.f}, {1.f, 1.f, 0.f}, {-1.f, 1.f, 0.f}}, 0.1f, red);
    // The left side (x = 60 on screen) only exists when the loop closes.
    const Vector2 leftSide{60.f, 200.f};
    const Vector2 rightSide{140.f, 200.f};
    DrawFrame();
    EXPECT_EQ(At(leftSide), Rgba::From(kClear));
    EXPECT_EQ(At(rightSide), Rgba::From(red));
    // The same component is switched between frames, so the new side must come from the flag and
    // not from new points.
    line->loop = true;
    DrawFrame();
    EXPECT_EQ(At(leftSide), Rgba::From(red));
    EXPECT_EQ(At(rightSide), Rgba::From(red));
    EXPECT_EQ(At(100, 200), Rgba::From(kClear)) << "the inside stays empty";
    // Mitred corners: the corner pixel itself is covered.
    EXPECT_EQ(At(60, 160), Rgba::From(red));
}

TEST_F(LineRendererTest, TextureIsStretchedAndTintedByTheLineColour) {
    LineRenderer* line = MakeLine({{-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, 0.5f, {0.f, 0.f, 1.f, 1.f});
    line->sprite = "test/bar";
    DrawFrame();
    EXPECT_EQ(At(100, 200), Rgba::From({0, 0, 1, 1}));
    // Changing the name after a successful draw also shows that the earlier texture is not kept in
    // use.
    line->sprite = "test/none";
    DrawFrame();
    EXPECT_TRUE(Changed().empty()) << "a missing texture draws nothing";
}

TEST(LineRendererCounts, OneGeometryCallPerLineAndNoneForTooFewPoints) {
    Engine engine(std::make_unique<VirtualClock>());
    NullRenderer renderer({200, 400});
    SceneRenderer scene(renderer);
    GameObject::Create("Camera")->AddComponent<Camera>();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // One point makes no segment, so no call may be issued. With three points there are two
    // segments, still sent as one geometry call.
    line->points = {{0.f, 0.f, 0.f}};
    scene.Draw(engine);
    EXPECT_EQ(renderer.frameStats().geometries, 0);
    line->points.push_back({1.f, 0.f, 0.f});
    line->points.push_back({1.f, 1.f, 0.f});
    scene.Draw(engine);
    EXPECT_EQ(renderer.frameStats().geometries, 1);
    EXPECT_EQ(renderer.frameStats().drawCalls, 1);
    // Locals go in reverse order, so the renderer would be gone before the engine. Clearing the
    // objects here ends them while the renderer still exists.
    engine.DestroyAllObjects();
}

}  // namespace
}  // namespace gf
