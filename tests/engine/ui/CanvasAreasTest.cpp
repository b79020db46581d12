// SPDX-License-Identifier: MIT
// A HUD change redraws where the changed graphics were and are, and the picture equals a whole frame.
#include "UiScene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace gf::test {
namespace {

// Builds one screen of overlapping graphics, applies small changes to it one after another and
// checks how much of the output each one redraws. The fixture keeps pointers to the graphics the
// changes touch, and within a test the steps share one scene, so each starts from what the step
// before left. A change is followed by an engine frame and then by Render(), and only then does
// the scene's record of its last frame describe that change. One test compares partial redraws
// with a full redraw, the other covers changes that must redraw everything.
constexpr Vector2Int kScreen{540, 960};

struct Change {
    const char* what;
    // Called inside the test body, when the fixture is complete, so it may use the fixture's
    // pointers.
    std::function<void()> change;
};

// Over an opaque backdrop, half-transparent graphics: a pixel drawn twice or left from an old place shows.
class CanvasAreasTest : public UiScene {
protected:
    CanvasAreasTest() : UiScene(kScreen) {
        // The first child of the root, so it lies under everything added to the root later.
        UiBuilder::AddImage(UiBuilder::Node(root, "backdrop", {AnchorPreset::Stretch, {}, {}}), "",
                            {0.2f, 0.2f, 0.3f, 1.f});
        RectTransform* bar = UiBuilder::Node(root, "bar", {AnchorPreset::TopCenter, {1000, 200}, {0, -20}});
        UiBuilder::AddImage(bar, "", {0.f, 0.f, 0.f, 0.4f});
        moves = UiBuilder::Label(bar, "moves", {AnchorPreset::MiddleLeft, {200, 120}, {120, 0}}, "25", 80.f,
                                 {1.f, 1.f, 1.f, 0.8f});
        // Outline and shadow paint outside the glyph shapes, so an area taken from the glyphs
        // alone would leave traces of the old number.
        moves->outlineWidth = 4.f;
        moves->shadowOffset = {3.f, -6.f};
        icon = UiBuilder::Panel(bar, "icon", {AnchorPreset::MiddleRight, {117, 117}, {-140, 0}}, "",
                                {0.9f, 0.6f, 0.1f, 0.7f});
        // Over the icon's corner, as a goal's count sits: its area cuts through the scaled picture.
        count = UiBuilder::Label(bar, "count", {AnchorPreset::MiddleRight, {90, 60}, {-170, -10}}, "7", 44.f);
        RectTransform* button =
            UiBuilder::Node(root, "button", {AnchorPreset::BottomCenter, {400, 140}, {0, 80}});
        UiBuilder::AddImage(button, "", {0.1f, 0.5f, 0.9f, 0.6f});
        label = UiBuilder::Label(button, "label", {AnchorPreset::Stretch, {}, {}}, "Play", 60.f);
        badge = UiBuilder::Panel(root, "badge", {AnchorPreset::MiddleLeft, {80, 80}, {100, 0}}, "",
                                 {0.f, 1.f, 0.f, 0.5f});
        // A panel's card, its middle and edges stretched, and a pulsing button on it: the button's area
        // cuts through the stretched copies.
        Image* card = UiBuilder::Panel(root, "card", {AnchorPreset::Center, {900, 900}, {0, 150}}, "ui/panel",
                                       {1.f, 1.f, 1.f, 0.8f});
        card->type = Image::Type::Sliced;
        card->border = {80.f, 80.f, 80.f, 80.f};
        pulse = UiBuilder::Panel(card->rectTransform(), "pulse", {AnchorPreset::BottomCenter, {300, 110}, {0, 140}},
                                 "ui/panel", {0.3f, 0.9f, 0.4f, 0.9f});
    }

    // Adds the areas up one by one, so a pixel under two overlapping areas counts twice and the
    // sum is an upper bound of the pixels touched.
    int64_t RedrawnPixels() const {
        int64_t pixels = 0;
        for (const RectInt& area : scene->lastAreas()) pixels += area.area();
        return pixels;
    }

    // Set once in the constructor. The cases deactivate the badge but destroy none of these, so
    // the pointers hold for the whole test.
    Text* moves;
    Text* count;
    Image* icon;
    Text* label;
    Image* badge;
    Image* pulse;
};

TEST_F(CanvasAreasTest, AChangedGraphicRedrawsItsOldAndNewPlaceOnlyAndMatchesAWholeFrame) {
    // Edits the generated vertices, not the text itself, so the redraw depends on
    // UpdateVertexData() being called after the loop.
    const auto lift = [](Text& text) {
        for (TextCharacter& c : text.mutableCharacters()) {
            for (Vector2& v : c.vertices) v.y += 30.f;
        }
        text.UpdateVertexData();
    };
    const Change cases[] = {
        {"the counter ticks", [this] { moves->text = "24"; }},
        {"the goal count ticks", [this] { count->text = "6"; }},
        {"a label changes", [this] { label->text = "Continue"; }},
        {"the icon pulses",
         [this] {
             // The side grows from 117 to 152.1 units. The count overlaps the icon, so it has to
             // be drawn again on top within the same area.
             icon->transform()->localScale = {1.3f, 1.3f, 1.f};
         }},
        {"the icon settles",
         [this] {
             // The new place is smaller than the old one: redrawing only the new one would leave a
             // rim of the larger icon.
             icon->transform()->localScale = {1.f, 1.f, 1.f};
         }},
        {"the icon turns", [this] { icon->transform()->localEulerAngles.z = 30.f; }},
        {"the icon is recoloured",
         [this] {
             icon->color = {1.f, 0.f, 1.f, 0.5f};
         }},
        {"the outline grows", [this] { moves->outlineWidth = 10.f; }},
        {"the counter's characters lift", [&] { lift(*moves); }},
        {"the badge moves", [this] { badge->rectTransform()->anchoredPosition.y += 150.f; }},
        {"the badge hides", [this] { badge->gameObject()->SetActive(false); }},
        {"the badge shows", [this] { badge->gameObject()->SetActive(true); }},
        {"a button pulses on a sliced card",
         [this] {
             pulse->transform()->localScale = {1.07f, 1.07f, 1.f};
         }},
        {"a graphic is added",
         [this] {
             // This graphic has no place in the frame before, so its new place alone has to be
             // redrawn.
             UiBuilder::Panel(root, "new", {AnchorPreset::Center, {60, 60}, {}}, "", {1.f, 1.f, 1.f, 0.5f});
         }},
    };
    Render();
    // There is no earlier picture to patch, so this frame is whole; the partial frames below build
    // on it.
    EXPECT_TRUE(scene->lastFrameWhole()) << "the first frame";
    // A picture new at its size borrows a raster of another until it has rested.
    for (int i = 0; i <= SpriteCache::kSettleFrames; ++i) {
        Render();
        renderer->Present();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        engine.RunFrame();
        Render();
        // Stops the test on a whole frame, since the pixel limit and the comparison below would
        // then say nothing about partial redraws.
        ASSERT_FALSE(scene->lastFrameWhole());
        EXPECT_FALSE(scene->lastAreas().empty());
        // An eighth of the screen is 540 * 960 / 8 = 64800 pixels.
        EXPECT_LT(RedrawnPixels(), int64_t{kScreen.x} * kScreen.y / 8);

        // Held as a separate vector, because the full redraw paints over the same surface.
        const std::vector<uint32_t> partial = SurfacePixels(*renderer->surface());
        scene->RequestFullRedraw();
        Render();
        // Comparing inside EXPECT_TRUE keeps the pixel vectors out of the failure message.
        EXPECT_TRUE(SurfacePixels(*renderer->surface()) == partial) << "the same picture as a whole frame";
        Render();
        EXPECT_TRUE(scene->lastAreas().empty()) << "nothing changed since";
    }
}

TEST_F(CanvasAreasTest, ChangesOfDrawOrderOrScaleRedrawTheWholeOutput) {
    const Change cases[] = {
        {"sibling order", [this] { badge->transform()->SetAsFirstSibling(); }},
        {"sorting order", [this] { canvas->sortingOrder = 2; }},
    };
    // The first frame is whole in any case; without this render the first change would pass
    // without being tested.
    Render();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        engine.RunFrame();
        Render();
        EXPECT_TRUE(scene->lastFrameWhole());
    }
}

}  // namespace
}  // namespace gf::test
