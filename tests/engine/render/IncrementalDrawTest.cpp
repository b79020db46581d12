// SPDX-License-Identifier: MIT
#include "SpriteTestScene.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePresenter.h"
#include "engine/platform/Input.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace gf::test {
namespace {

// Checks that redrawing just the changed areas of a scene ends in the same pixels as drawing all
// of it. The fixture builds a scene, DrawFrame lets the scene renderer choose between a whole
// frame and a list of areas, and the tests read that choice from lastFrameWhole and lastAreas
// before comparing surfaces. Further tests cover what forces a whole frame, drawables outside the
// output, the overlay painted on top, and how DirtyRegion clips, merges and gives up. Build has to
// run before a test touches parts.
bool Contains(const RectInt& outer, const RectInt& inner) { return Intersection(outer, inner) == inner; }

// What a case changes.
struct Parts {
    SpriteRenderer* first = nullptr;
    SpriteRenderer* second = nullptr;
    LineRenderer* line = nullptr;
};

// Over a grey backdrop, half-transparent sprites (a pixel drawn twice would show) and a line.
class IncrementalDrawTest : public SpriteTestScene {
protected:
    // Fills parts with raw pointers to the new components. They are of no use once
    // DestroyAllObjects has run, so a test that empties the engine must call this again.
    void Build() {
        SpriteRenderer* backdrop = MakeSprite("backdrop", {}, {0.3f, 0.3f, 0.3f, 1.f}, -10);
        backdrop->size = {5.f, 10.f};
        parts.first = MakeSprite("first", {-1.f, 1.f}, {1.f, 0.f, 0.f, 0.5f});
        parts.second = MakeSprite("second", {1.f, -2.f}, {0.f, 1.f, 0.f, 0.5f}, 1);
        parts.second->size = {1.f, 1.f};
        parts.second->SetFloat(SpriteRenderer::kOutlineProperty, 1.f);
        GameObject* lineObject = GameObject::Create("line");
        parts.line = lineObject->AddComponent<LineRenderer>();
        parts.line->points = {{-2.f, -3.f, 0.f}, {0.f, -3.5f, 0.f}, {-1.f, -4.f, 0.f}};
        parts.line->width = 0.2f;
        parts.line->color = {0.f, 0.f, 1.f, 0.6f};
        parts.line->sortingOrder = 5;
    }

    // Clipped to the output because the redrawn areas are clipped too: a place that sticks out
    // over the edge could otherwise never be contained in one. value() throws for unknown bounds,
    // so such a drawable fails the test.
    static RectInt BoundsOf(const Drawable& drawable) {
        return Intersection(drawable.ScreenBounds(kOutput).value(), {0, 0, kOutput.x, kOutput.y});
    }
    // The place must lie in a single area; one split between two areas counts as not covered.
    bool Covered(const RectInt& place) const {
        for (const RectInt& area : scene.lastAreas()) {
            if (Contains(area, place)) return true;
        }
        return false;
    }

    Parts parts;
};

TEST_F(IncrementalDrawTest, RedrawsTheOldAndNewPlacesOfWhatChangedAndMatchesAWholeFrame) {
    const struct {
        const char* name;
        std::function<Drawable*(Parts&)> which;
        std::function<void(Parts&)> change;
        bool gone;
    } cases[] = {
        {"a sprite moved", [](Parts& p) { return p.first; },
         [](Parts& p) {
             p.first->transform()->localPosition = {1.f, 2.5f, 0.f};
         },
         false},
        {"an outlined sprite turned", [](Parts& p) { return p.second; },
         [](Parts& p) {
             p.second->transform()->localEulerAngles = {0.f, 0.f, 35.f};
         },
         false},
        {"a sprite hidden", [](Parts& p) { return p.second; },
         [](Parts& p) { p.second->gameObject()->SetActive(false); }, true},
        {"a sprite recoloured", [](Parts& p) { return p.first; },
         [](Parts& p) {
             p.first->color = {0.f, 0.f, 1.f, 0.8f};
         },
         false},
        {"a line changed", [](Parts& p) { return p.line; },
         [](Parts& p) {
             p.line->points[1] = {1.5f, -1.f, 0.f};
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty engine, so a change made by the case before cannot leak
        // into the next comparison.
        engine.DestroyAllObjects();
        cameraObject = GameObject::Create("Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 5.f;
        Build();
        DrawFrame();
        EXPECT_TRUE(scene.lastFrameWhole()) << "a new camera draws whole";
        // A frame without changes sets the baseline: with no areas left over here, those of the
        // next frame can come only from the change under test.
        DrawFrame();
        EXPECT_FALSE(scene.lastFrameWhole());
        EXPECT_TRUE(scene.lastAreas().empty()) << "nothing changed, nothing redrawn";

        const Drawable& changed = *c.which(parts);
        // Measured before the change, since the bounds follow the component's current state and
        // the old place could not be asked for afterwards.
        const RectInt before = BoundsOf(changed);
        c.change(parts);
        const RectInt after = BoundsOf(changed);
        DrawFrame();
        ASSERT_FALSE(scene.lastFrameWhole());
        EXPECT_TRUE(Covered(before)) << "its old place";
        EXPECT_TRUE(c.gone || Covered(after)) << "its new place";
        // Without this limit, marking nearly everything as changed would pass the coverage checks
        // above.
        EXPECT_LT(renderer.frameStats().clearedPixels, kOutput.x * kOutput.y / 2);

        // Copied now, because the full redraw below paints over the same surface.
        const std::vector<uint32_t> incremental = SurfacePixels(*renderer.surface());
        scene.RequestFullRedraw();
        DrawFrame();
        EXPECT_TRUE(scene.lastFrameWhole());
        EXPECT_TRUE(SurfacePixels(*renderer.surface()) == incremental) << "the same picture as a whole frame";
    }
}

TEST_F(IncrementalDrawTest, ANewCameraOrBackgroundAndRenderersThatLosePixelsDrawWhole) {
    Build();
    DrawFrame();
    // A sprite moves together with the camera, so a change with a small area of its own must not
    // win over the need for a whole frame.
    parts.first->transform()->localPosition = {0.f, 0.f, 0.f};
    cameraObject->transform()->localPosition = {0.1f, 0.f, 0.f};
    DrawFrame();
    EXPECT_TRUE(scene.lastFrameWhole()) << "the camera moved";
    camera->orthographicSize = 4.f;
    DrawFrame();
    EXPECT_TRUE(scene.lastFrameWhole()) << "the camera zoomed";
    scene.clearColor = {0.1f, 0.f, 0.f, 1.f};
    DrawFrame();
    EXPECT_TRUE(scene.lastFrameWhole()) << "the background changed";

    NullRenderer null;
    SceneRenderer headless(null);
    headless.Draw(engine);
    // The first frame of a new SceneRenderer says little, so the second one is tested. One
    // recoloured sprite would give a small area on a renderer that keeps its pixels.
    parts.first->color = {0.f, 0.f, 1.f, 1.f};
    headless.Draw(engine);
    EXPECT_TRUE(headless.lastFrameWhole()) << "a renderer that does not keep its picture";
}

TEST_F(IncrementalDrawTest, DrawablesOutsideTheOutputAreNotDrawn) {
    Build();
    // If these two were drawn, the count below would exceed 5.
    MakeSprite("far left", {-40.f, 0.f});
    MakeSprite("far below", {0.f, -40.f});
    DrawFrame();
    // The backdrop, two sprites (one outlined: two calls) and the line.
    EXPECT_EQ(renderer.frameStats().drawCalls, 5);
    // A change draws only what lies in its area.
    parts.first->color = {0.f, 0.f, 1.f, 1.f};
    DrawFrame();
    EXPECT_EQ(renderer.frameStats().drawCalls, 2) << "the backdrop and the sprite";
}

TEST_F(IncrementalDrawTest, TheFrameOverlayIsRedrawnOverFreshSceneRatherThanPiledUp) {
    Build();
    FramePresenter presenter(scene, nullptr);
    // The repeated frames below change nothing in the scene, yet each has to be drawn for piled-up
    // darkening to show.
    presenter.gate.enabled = false;
    presenter.overlay.SetVisible(true);
    presenter.Render(engine);
    const std::vector<uint32_t> once = SurfacePixels(*renderer.surface());
    presenter.Render(engine);
    presenter.Render(engine);
    EXPECT_TRUE(SurfacePixels(*renderer.surface()) == once) << "its half-dark box darkens no further";
    presenter.overlay.SetVisible(false);
    presenter.Render(engine);
    const std::vector<uint32_t> hidden = SurfacePixels(*renderer.surface());
    scene.RequestFullRedraw();
    DrawFrame();
    // Shows that the overlay had really been visible; otherwise the comparison below would pass
    // without proving anything.
    EXPECT_FALSE(hidden == once);
    EXPECT_TRUE(SurfacePixels(*renderer.surface()) == hidden) << "hidden, it leaves no trace";
}

TEST_F(IncrementalDrawTest, AnExposedWindowAndAForcedFrameAreDrawnWhole) {
    Build();
    Input input;
    EventPump pump(input, nullptr);
    FramePresenter presenter(scene, &pump);
    presenter.gate.enabled = false;
    presenter.Render(engine);
    presenter.Render(engine);
    EXPECT_FALSE(scene.lastFrameWhole());
    // Handed straight to Handle, so the test needs neither a real window nor SDL's event queue.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    pump.Handle(exposed);
    presenter.Render(engine);
    EXPECT_TRUE(scene.lastFrameWhole()) << "exposed";
    // After the next Pump the exposure no longer counts, and drawing goes back to areas.
    pump.Pump();
    presenter.Render(engine);
    EXPECT_FALSE(scene.lastFrameWhole());
    presenter.Render(engine, true);
    EXPECT_TRUE(scene.lastFrameWhole()) << "forced, as for a screenshot";
}

TEST(DirtyRegionTest, MergesNearRectanglesAndGivesUpForTheWholeOutputWhenLarge) {
    const Vector2Int output{100, 200};
    DirtyRegion region;
    region.Reset(output);
    EXPECT_TRUE(region.empty());
    // Only the part inside the output stays: -5 to 5 becomes 0 to 5, and 90 to 110 is cut at the
    // width of 100.
    region.Add(RectInt{-5, -5, 10, 10});
    region.Add(RectInt{90, 190, 20, 20});
    EXPECT_EQ(region.rects(), (std::vector<RectInt>{{0, 0, 5, 5}, {90, 190, 10, 10}})) << "clipped";
    // The gap to {0, 0, 5, 5} is 3 pixels, so the two become their common box, 12 wide and 5 high.
    // The merged rectangle goes to the end of the list, which is why the expected order changes.
    region.Add(RectInt{8, 0, 4, 4});
    region.Add(RectInt{200, 0, 4, 4});
    EXPECT_EQ(region.rects(), (std::vector<RectInt>{{90, 190, 10, 10}, {0, 0, 12, 5}}))
        << "a near one merged, one outside dropped";
    EXPECT_FALSE(region.whole());
    // On its own this is 10000 of 20000 pixels, exactly half; the rectangles already held tip it
    // over.
    region.Add(RectInt{0, 10, 100, 100});
    EXPECT_TRUE(region.whole()) << "more than half the output";

    region.Reset(output);
    // Tiny rectangles with 18 empty pixels between them stay separate and cover little, so the
    // next one can tip the region over by number alone.
    for (int i = 0; i < static_cast<int>(DirtyRegion::kMaxRects); ++i) region.Add(RectInt{0, i * 20, 2, 2});
    EXPECT_FALSE(region.whole());
    region.Add(RectInt{50, 190, 2, 2});
    EXPECT_TRUE(region.whole()) << "too many rectangles";
    region.Reset(output);
    region.Add(std::nullopt);
    EXPECT_TRUE(region.whole()) << "unknown bounds";
}

}  // namespace
}  // namespace gf::test
