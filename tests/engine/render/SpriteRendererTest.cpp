// SPDX-License-Identifier: MIT
#include "SpriteTestScene.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace gf {
namespace {

using test::Rgba;

// Draws small scenes in software and checks the resulting pixels: where a sprite lands, what
// covers it, how tint, outline, glow, mask and rotation change it, and when nothing is drawn.
// Tests set fields on live objects, call DrawFrame and then read single pixels with At or the box
// of changed pixels with Changed. With the camera at its usual size of 5 a unit is 40 px, the
// world's origin is at pixel (100, 200), and y goes up in the world but down on screen. The last
// tests cover change detection and the block of named floats without looking at pixels.
class SpriteRendererTest : public test::SpriteTestScene {};

// One row of the placement table. The size is in world units before scaling, and the camera size
// is half the height of the view, so halving it doubles the pixels per unit.
struct PlacementCase {
    const char* name;
    float cameraSize;
    Vector3 cameraPosition;
    Vector3 spritePosition;
    Vector3 scale;
    Vector2 size;
    // Expected left, top, width, height in pixels.
    int left, top, width, height;
};

// For "offset, y up" the centre moves 1 * 40 px right and 2 * 40 px down to (140, 280); half of
// the 20 px size off each gives left 130 and top 270. Moving the camera shifts the sprite the
// opposite way.
TEST_F(SpriteRendererTest, LandsWhereTheCameraPutsItsWorldRectangle) {
    const PlacementCase cases[] = {
        // 40 px per unit: a 0.5 cell is 20 px, centred on (100, 200).
        {"centre", 5.f, {}, {}, {1, 1, 1}, {0.5f, 0.5f}, 90, 190, 20, 20},
        {"offset, y up", 5.f, {}, {1.f, -2.f, 0.f}, {1, 1, 1}, {0.5f, 0.5f}, 130, 270, 20, 20},
        {"camera moved", 5.f, {1.f, 1.f, 0.f}, {}, {1, 1, 1}, {0.5f, 0.5f}, 50, 230, 20, 20},
        {"zoomed in", 2.5f, {}, {}, {1, 1, 1}, {0.5f, 0.5f}, 80, 180, 40, 40},
        {"scaled", 5.f, {}, {}, {2.f, 0.5f, 1.f}, {0.5f, 0.5f}, 80, 195, 40, 10},
        {"own size", 5.f, {}, {0.f, 2.f, 0.f}, {1, 1, 1}, {2.f, 1.f}, 60, 100, 80, 40},
    };
    // One sprite serves all rows, so each row has to set the camera and sprite values in full or
    // it would inherit those of the row before.
    SpriteRenderer* sprite = MakeSprite("sprite", {});
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        camera->orthographicSize = c.cameraSize;
        cameraObject->transform()->localPosition = c.cameraPosition;
        sprite->transform()->localPosition = c.spritePosition;
        sprite->transform()->localScale = c.scale;
        sprite->size = c.size;
        DrawFrame();
        const test::PixelBounds b = Changed();
        // A pixel of leeway, since a sprite may be drawn at the size of its raster, which is close
        // to the wanted size but not always equal.
        EXPECT_NEAR(b.left, c.left, 1);
        EXPECT_NEAR(b.top, c.top, 1);
        EXPECT_NEAR(b.width(), c.width, 1);
        EXPECT_NEAR(b.height(), c.height, 1);
    }
}

TEST_F(SpriteRendererTest, ScreenAndWorldConvertBothWays) {
    cameraObject->transform()->localPosition = {0.5f, -1.f, -10.f};
    // The point is 1 unit right of the camera and 2 above it: 100 + 40 = 140 and 200 - 80 = 120.
    const Vector2 screen = camera->WorldToScreen({1.5f, 1.f, 0.f}, kOutput);
    EXPECT_FLOAT_EQ(screen.x, 140.f);
    EXPECT_FLOAT_EQ(screen.y, 120.f);
    // Converting back must undo the first step, including the flip of y and the camera's position.
    const Vector3 back = camera->ScreenToWorld(screen, kOutput);
    EXPECT_NEAR(back.x, 1.5f, 1e-5f);
    EXPECT_NEAR(back.y, 1.f, 1e-5f);
}

TEST_F(SpriteRendererTest, SortingOrderDecidesOverlapThenCreationOrder) {
    const Color red{1, 0, 0, 1};
    const Color green{0, 1, 0, 1};
    const Color blue{0, 0, 1, 1};
    // The red sprite is created first but has the higher order, so its win shows that order counts
    // before creation.
    SpriteRenderer* front = MakeSprite("front", {}, red, 2);
    MakeSprite("back", {}, green, -1);
    DrawFrame();
    EXPECT_EQ(At(100, 200), Rgba::From(red));

    // Now below the green sprite's -1, without either object being created again.
    front->sortingOrder = -5;
    DrawFrame();
    EXPECT_EQ(At(100, 200), Rgba::From(green));

    // Same order as "back": created later, drawn later.
    MakeSprite("later", {}, blue, -1);
    DrawFrame();
    EXPECT_EQ(At(100, 200), Rgba::From(blue));
}

TEST_F(SpriteRendererTest, TintAlphaAndFlipApply) {
    struct Case {
        const char* name;
        Color color;
        Rgba expected;
    };
    // Half of 255 is 127.5, hence 128 in the table; the comparison allows a distance of 2 for
    // rounding in the blend.
    const Case cases[] = {
        {"opaque tint", {1.f, 0.5f, 0.f, 1.f}, {255, 128, 0, 255}},
        {"half alpha over black", {1.f, 1.f, 1.f, 0.5f}, {128, 128, 128, 255}},
        {"invisible", {1.f, 1.f, 1.f, 0.f}, {0, 0, 0, 255}},
    };
    SpriteRenderer* sprite = MakeSprite("sprite", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->color = c.color;
        DrawFrame();
        EXPECT_LE(At(100, 200).DistanceTo(c.expected), 2) << At(100, 200);
    }

    // The default colour is opaque white, which undoes the invisible tint left by the last case.
    sprite->color = {};
    sprite->sprite = "test/left";
    DrawFrame();
    // The sprite spans x 90 to 110, so 93 and 107 lie well inside its left and right halves, away
    // from the blurred seam and edges.
    EXPECT_EQ(At(93, 200), Rgba::From({1, 1, 1, 1}));
    EXPECT_EQ(At(107, 200), Rgba::From(kClear));
    sprite->flipX = true;
    DrawFrame();
    EXPECT_EQ(At(93, 200), Rgba::From(kClear));
    EXPECT_EQ(At(107, 200), Rgba::From({1, 1, 1, 1}));
}

TEST_F(SpriteRendererTest, OutlineShowsOnlyWhenSwitchedOn) {
    const Color blue{0, 0, 1, 1};
    SpriteRenderer* sprite = MakeSprite("sprite", {}, blue);
    sprite->transform()->localScale = {3.f, 3.f, 1.f};  // 60 px; outline 67 px
    const Rgba white = Rgba::From({1, 1, 1, 1});
    struct Case {
        float value;
        bool outlined;
    };
    // The values switch the outline off, on, off and on again, so a state left over from the frame
    // before would be noticed. 0.4 and 0.5 enclose the threshold: half and above counts as on.
    for (const Case c : {Case{0.f, false}, Case{1.f, true}, Case{0.4f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.value);
        sprite->SetFloat(SpriteRenderer::kOutlineProperty, c.value);
        DrawFrame();
        // The outline stays white around a blue sprite and must not spill into its middle.
        EXPECT_EQ(At(100, 200), Rgba::From(blue));
        // 2 px outside the left and the top edge of the sprite (70..130).
        EXPECT_EQ(At(68, 200) == white, c.outlined) << At(68, 200);
        EXPECT_EQ(At(100, 168) == white, c.outlined) << At(100, 168);
        // Within a pixel: a raster close to the wanted size is drawn at its own size.
        EXPECT_NEAR(Changed().width(), c.outlined ? 67 : 60, 1);
    }
}

// The glow needs both a non-zero emission and active bloom; the two cases that should stay dark
// each take away one of them.
TEST_F(SpriteRendererTest, EmissionGlowsOnlyWhileBloomIsOn) {
    SpriteRenderer* sprite = MakeSprite("sprite", {}, {1, 0, 0, 1});
    sprite->transform()->localScale = {3.f, 3.f, 1.f};  // 60 px; glow 78 px
    auto* volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    struct Case {
        const char* name;
        float emission;
        bool bloomActive;
        bool glows;
    };
    const Case cases[] = {
        {"emission with bloom", 1.f, true, true},
        {"no emission", 0.f, true, false},
        {"bloom off", 1.f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->SetFloat(SpriteRenderer::kEmissionProperty, c.emission);
        volume->profile.bloom->active = c.bloomActive;
        DrawFrame();
        // The sprite's left edge is at 70 and the 78 px glow reaches out to 61, so x 66 is outside
        // the sprite but inside the glow.
        const Rgba halo = At(66, 200);
        EXPECT_EQ(halo.r > 40, c.glows) << halo;
        // The glow takes the sprite's colour: a red sprite must add no green.
        EXPECT_EQ(halo.g, 0);
        EXPECT_EQ(At(100, 200), Rgba::From({1, 0, 0, 1}));
    }
}

// The sprite covers 70 to 130 across, more than the mask on each side, so the visible box is
// exactly the mask's rectangle and any error in the clip shows in its edges.
TEST_F(SpriteRendererTest, MaskClipsSpritesThatAskForIt) {
    GameObject* maskObject = GameObject::Create("Mask");
    maskObject->transform()->localPosition = {0.25f, 0.f, 0.f};
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->size = {0.5f, 0.25f};  // x 100..120, y 195..205
    SpriteRenderer* sprite = MakeSprite("sprite", {});
    sprite->transform()->localScale = {3.f, 3.f, 1.f};

    sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    DrawFrame();
    test::PixelBounds b = Changed();
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.width(), 20);
    EXPECT_EQ(b.top, 195);
    EXPECT_EQ(b.height(), 10);
    EXPECT_FALSE(renderer.clipRect().has_value()) << "the clip is restored after the sprite";

    // The mask is still active here: a sprite that does not ask for it ignores it.
    sprite->maskInteraction = SpriteMaskInteraction::None;
    DrawFrame();
    EXPECT_NEAR(Changed().width(), 60, 1);

    sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    maskObject->SetActive(false);
    DrawFrame();
    EXPECT_TRUE(Changed().empty()) << "inside a mask that does not exist is nowhere";
}

TEST_F(SpriteRendererTest, RotationTurnsTheBoundingBox) {
    struct Case {
        float degrees;
        int width;
        int height;
    };
    SpriteRenderer* sprite = MakeSprite("sprite", {});
    sprite->size = {1.5f, 0.5f};  // 60 x 20 px
    // A turned box is w * cos + h * sin wide: at 45 degrees (60 + 20) * 0.707 = 57 px both ways.
    // The turns by 90 and -90 give the same box, so the direction needs the separate check below.
    for (const Case c : {Case{0.f, 60, 20}, Case{90.f, 20, 60}, Case{45.f, 57, 57}, Case{-90.f, 20, 60}}) {
        SCOPED_TRACE(c.degrees);
        sprite->transform()->localEulerAngles = {0.f, 0.f, c.degrees};
        DrawFrame();
        const test::PixelBounds b = Changed();
        EXPECT_NEAR(b.width(), c.width, 2);
        EXPECT_NEAR(b.height(), c.height, 2);
        EXPECT_NEAR((b.left + b.right) / 2.0, 100, 1.5);
        EXPECT_NEAR((b.top + b.bottom) / 2.0, 200, 1.5);
    }
    // Anticlockwise in the world: the right end of the bar goes up on screen.
    sprite->sprite = "test/left";
    // The square spans 180 to 220 on screen. Its white left half turns to the bottom and the clear
    // half changes no pixel, so the changed box starts at 200 and is 20 px high. Turned the other
    // way it would start at 180.
    sprite->size = {1.f, 1.f};
    sprite->transform()->localEulerAngles = {0.f, 0.f, 90.f};
    DrawFrame();
    const test::PixelBounds b = Changed();
    EXPECT_EQ(b.top, 200);
    EXPECT_NEAR(b.height(), 20, 1);
}

// Each step takes away one thing a sprite needs: an active object, an existing picture, an active
// camera. It is put back before the next, so an empty frame has a single cause.
TEST_F(SpriteRendererTest, InactiveMissingAndCameraLessSpritesDrawNothing) {
    SpriteRenderer* sprite = MakeSprite("sprite", {});
    sprite->gameObject()->SetActive(false);
    DrawFrame();
    EXPECT_TRUE(Changed().empty());

    sprite->gameObject()->SetActive(true);
    sprite->sprite = "test/none";
    DrawFrame();
    EXPECT_TRUE(Changed().empty());

    sprite->sprite = "test/white";
    cameraObject->SetActive(false);
    DrawFrame();
    EXPECT_TRUE(Changed().empty());
    cameraObject->SetActive(true);
    // The same sprite shows again once the camera is back, which proves the empty frame came from
    // the camera alone.
    DrawFrame();
    EXPECT_FALSE(Changed().empty());
}

// HasChanges compares the scene with the last drawn frame, so each change must raise it and the
// following draw must clear it.
TEST_F(SpriteRendererTest, SceneTellsWhetherAnythingChanged) {
    SpriteRenderer* sprite = MakeSprite("sprite", {});
    EXPECT_TRUE(scene.HasChanges(engine)) << "nothing drawn yet";
    DrawFrame();
    EXPECT_FALSE(scene.HasChanges(engine));

    using Change = void (*)(test::SpriteTestScene&, SpriteRenderer&);
    // The changes add up on one sprite. Hiding it comes after the others that touch it, because
    // they have to be made while it is still visible; adding an object no longer depends on it.
    const std::pair<const char*, Change> changes[] = {
        {"moved", [](auto&, SpriteRenderer& s) { s.transform()->localPosition.x += 0.1f; }},
        {"recoloured", [](auto&, SpriteRenderer& s) { s.color.a = 0.5f; }},
        {"outlined", [](auto&, SpriteRenderer& s) { s.SetFloat(SpriteRenderer::kOutlineProperty, 1.f); }},
        {"reordered", [](auto&, SpriteRenderer& s) { s.sortingOrder++; }},
        {"hidden", [](auto&, SpriteRenderer& s) { s.gameObject()->SetActive(false); }},
        {"added",
         [](auto& t, SpriteRenderer&) {
             GameObject::Create("x")->AddComponent<SpriteRenderer>();
             (void)t;
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change(*this, *sprite);
        EXPECT_TRUE(scene.HasChanges(engine));
        DrawFrame();
        EXPECT_FALSE(scene.HasChanges(engine));
    }
    // The camera counts as well: no sprite was touched since the last draw.
    camera->orthographicSize = 4.f;
    EXPECT_TRUE(scene.HasChanges(engine));
}

TEST(MaterialPropertyBlockTest, KeepsNamedFloatsInPlaceAndRefusesWhatDoesNotFit) {
    SpriteRenderer::MaterialPropertyBlock block;
    block.SetFloat("_IsOutlineEnabled", 1.f);
    block.SetFloat("_Emission", 15.f);
    // Setting a name again must replace its value and not take a second slot; the loop that fills
    // the block below relies on two slots being used at this point.
    block.SetFloat("_IsOutlineEnabled", 0.f);
    const SpriteRenderer::MaterialPropertyBlock copy = block;
    EXPECT_EQ(copy.GetFloat("_IsOutlineEnabled"), 0.f);
    EXPECT_EQ(copy.GetFloat("_Emission"), 15.f);
    EXPECT_FALSE(copy.HasFloat("_MainTex"));
    EXPECT_EQ(copy.Hash(), block.Hash());
    // The copy holds its own values, so changing the original makes the hashes differ.
    block.SetFloat("_Emission", 14.f);
    EXPECT_NE(copy.Hash(), block.Hash());

    // A name that is too long is refused with an exception and must leave no slot taken, or the
    // filling loop below would run out of room too early.
    EXPECT_THROW(block.SetFloat(std::string(40, 'x'), 1.f), std::length_error);
    for (size_t i = 2; i < SpriteRenderer::MaterialPropertyBlock::kCapacity; ++i)  // two are in
        block.SetFloat("p" + std::to_string(i), 1.f);
    // Each slot is now in use, so a new name is refused; the names already stored are not pushed
    // out to make room.
    EXPECT_THROW(block.SetFloat("one_more", 1.f), std::length_error);
    block.Clear();
    EXPECT_FALSE(block.HasFloat("_Emission"));
}

}  // namespace
}  // namespace gf
