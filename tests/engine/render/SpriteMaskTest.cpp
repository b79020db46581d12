// SPDX-License-Identifier: MIT
#include "SpriteTestScene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteMask.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using test::Rgba;

class SpriteMaskTest : public test::SpriteTestScene {};

TEST_F(SpriteMaskTest, OffsetMovesTheRectangleInTheObjectsScaledUnits) {
    GameObject* object = GameObject::Create("Mask");
    object->transform()->localPosition = {1.f, 2.f, 0.f};
    object->transform()->localScale = {2.f, 2.f, 1.f};
    auto* mask = object->AddComponent<SpriteMask>();
    mask->size = {1.f, 0.5f};
    mask->offset = {0.5f, -1.f};
    EXPECT_EQ(mask->WorldRect(), (RectF{1.f, -0.5f, 2.f, 1.f}));
}

// Items on a board are clipped by the board's mask; the same sprite off the board (flying to the
// HUD, waiting in a pool) is drawn whole, even while some other mask is enabled.
TEST_F(SpriteMaskTest, ParentMaskClipsOnlyTheSpritesUnderIt) {
    GameObject* board = GameObject::Create("Board");
    auto* mask = board->AddComponent<SpriteMask>();
    mask->size = {0.5f, 0.5f};
    mask->offset = {0.25f, 0.f};  // world x 0..0.5, y -0.25..0.25: pixels x 100..120, y 190..210
    SpriteRenderer* sprite = MakeSprite("item", {});
    sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideParentMask;
    sprite->transform()->localScale = {2.f, 2.f, 1.f};  // 1 x 1 units: pixels 80..120, 180..220

    DrawFrame();
    EXPECT_NEAR(Changed().width(), 40, 1) << "not under the board: drawn whole";

    sprite->gameObject()->SetParent(board);
    DrawFrame();
    test::PixelBounds b = Changed();
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.width(), 20);
    EXPECT_EQ(b.top, 190);
    EXPECT_EQ(b.height(), 20);
    EXPECT_FALSE(renderer.clipRect().has_value());

    // Raising the mask by half a unit (20 px) hides the lower part and shows more above it.
    mask->offset.y += 0.5f;
    DrawFrame();
    b = Changed();
    EXPECT_EQ(b.top, 180);
    EXPECT_EQ(b.bottom, 189);
}

TEST_F(SpriteMaskTest, LineTextureRectPicksAStripOfThePicture) {
    // "test/left" is white on its left half only: a line showing u 0.5..1 of it shows nothing, one
    // showing u 0..0.5 is white along its whole length.
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->points = {{-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}};
    line->width = 0.25f;
    line->sprite = "test/left";
    line->textureRect = {0.5f, 0.f, 0.5f, 1.f};
    DrawFrame();
    EXPECT_TRUE(Changed().empty());

    line->textureRect = {0.f, 0.f, 0.45f, 1.f};
    DrawFrame();
    for (const int x : {64, 100, 136}) EXPECT_EQ(At(x, 200), Rgba::From(Color{})) << x;
}

}  // namespace
}  // namespace gf
