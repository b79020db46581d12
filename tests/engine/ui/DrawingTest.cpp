// SPDX-License-Identifier: MIT
#include "UiScene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace gf::test {
namespace {

// Draws images and texts on a 400 x 800 screen and checks the pixels that come out, or the bounds
// the text reports. Each test places its nodes with Centred() and reads back through Lit(), which
// counts drawn pixels in a rectangle, through Pixel(), or through the text's own measurements;
// several then change a property and look again. Canvas units turn into pixels by 400 / 1080, so
// 540 units are 200 pixels. The assets root is shared state outside the fixture: the constructor
// points it at a temporary folder and the destructor resets it.
constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};

// A 400 x 800 screen (canvas scale 0.37037) with a private sprite: a 100 x 100 white frame 25 wide
// around a red middle.
class DrawingTest : public UiScene {
protected:
    DrawingTest() : UiScene({400, 800}) {
        Render();  // the font and the renderer come up with the real assets
        // The process id keeps test processes that run side by side out of each other's folder.
        // Fixtures in one process share the path, each removing the folder when it ends.
        _assets = std::filesystem::temp_directory_path() / ("gleamfall-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_assets / "sprites");
        std::ofstream(_assets / "sprites" / "frame.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">)"
               R"(<rect width="100" height="100" fill="#ffffff"/><rect x="25" y="25" width="50" height="50" fill="#ff0000"/></svg>)";
        // Has to follow both the first Render(), which needs the real assets, and the writing of
        // the sprite, the only file in the new folder.
        Resources::SetAssetsRoot(_assets.string());
    }
    ~DrawingTest() override {
        Resources::SetAssetsRoot("");
        std::error_code ignored;
        // This overload reports a failed removal through the error code; an exception leaving a
        // destructor would end the whole test program.
        std::filesystem::remove_all(_assets, ignored);
    }

    // A node of `size` canvas units at the canvas centre; its pixel rect is then centred on (200, 400).
    RectTransform* Centred(Vector2 size) {
        return UiBuilder::Node(root, "node", {AnchorPreset::Center, size, {}});
    }
    static constexpr float kScale = 400.f / 1080.f;
    // The casts drop the fraction, so a point reads the pixel it lies in: x = 147.9 reads column
    // 147.
    Rgba Pixel(float x, float y) const { return At(static_cast<int>(x), static_cast<int>(y)); }

private:
    std::filesystem::path _assets;
};

TEST_F(DrawingTest, ImagesFillWhatTheLayoutSays) {
    // 540 x 270 canvas units: 200 x 100 pixels from (100, 350).
    Image* image = UiBuilder::AddImage(Centred({540, 270}), "", kRed);
    Render();
    EXPECT_EQ(Lit({100, 350, 200, 100}), 200 * 100);
    // The strips above, below, left and right of the image cover the rest of the screen, so
    // together with the count before, all 400 * 800 pixels are accounted for.
    EXPECT_EQ(
        Lit({0, 0, 400, 350}) + Lit({0, 450, 400, 350}) + Lit({0, 350, 100, 100}) + Lit({300, 350, 100, 100}),
        0);
    EXPECT_EQ(Pixel(150, 400), Rgba::From(kRed));

    image->type = Image::Type::Filled;
    image->fillAmount = 0.25f;
    Render();
    // A quarter of 200 columns is 50, filled from the left; the other 150 must be empty.
    EXPECT_EQ(Lit({100, 350, 50, 100}), 50 * 100);
    EXPECT_EQ(Lit({150, 350, 150, 100}), 0);
}

// The frame keeps its 20-pixel border however wide the image gets; a plain stretch would widen it.
TEST_F(DrawingTest, NineSliceKeepsTheBordersAndStretchesTheMiddle) {
    Image* image = UiBuilder::AddImage(Centred({800, 400}), "frame", kWhite);  // ~296 x 148 pixels
    image->type = Image::Type::Sliced;
    image->border = {54, 54, 54, 54};  // 20 pixels
    Render();
    // Read after Render(), so that it reflects the finished layout. The width is 800 * 400 / 1080,
    // about 296.3 pixels.
    const RectF r = image->rectTransform()->screenRect();
    const float midY = r.y + r.h * 0.5f;
    struct Probe {
        float x;
        Rgba colour;
    };
    // At both ends, 10 pixels in lies within the 20-pixel border and 30 pixels in lies past it, so
    // a border of the wrong width fails one of the two.
    for (const Probe& p :
         {Probe{r.x + 10, Rgba::From(kWhite)}, Probe{r.x + 30, Rgba::From(kRed)},
          Probe{r.x + r.w - 10, Rgba::From(kWhite)}, Probe{r.x + r.w - 30, Rgba::From(kRed)}}) {
        EXPECT_LE(Pixel(p.x, midY).DistanceTo(p.colour), 40) << p.x - r.x;
    }
    EXPECT_LE(Pixel(r.x + r.w * 0.5f, r.y + 10).DistanceTo(Rgba::From(kWhite)), 40);

    image->type = Image::Type::Simple;
    Render();
    // The sprite's frame takes 25 of 100, a quarter of 296 here. The point that was red when
    // sliced is now white, which shows that the probes can tell the two types apart.
    EXPECT_LE(Pixel(r.x + 30, midY).DistanceTo(Rgba::From(kWhite)), 40) << "stretched, the frame is 74 wide";
}

// A pressed or pulsing button puts its pieces' edges between pixels: they still meet without a gap.
TEST_F(DrawingTest, NineSlicePiecesMeetWithoutASeamAtAnyScale) {
    RectTransform* node = Centred({800, 400});
    Image* image = UiBuilder::AddImage(node, "frame", kWhite);
    image->type = Image::Type::Sliced;
    image->border = {54, 54, 54, 54};
    for (const float scale : {1.f, 0.95f, 1.03f, 1.07f, 1.11f}) {
        node->transform()->localScale = {scale, scale, 1.f};
        // The offset varies with the scale and moves the edges by fractions of a pixel: at scale
        // 1.07 it is (0.3959, -0.6527) units, about 0.15 and 0.24 pixels.
        node->anchoredPosition = {0.37f * scale, -0.61f * scale};
        engine.RunFrame();
        Render();
        const RectF r = node->screenRect();
        // Leaves out the rim, whose pixels may be only partly covered. With r.x = 50.3 and r.w =
        // 300.6 it starts at 52, is 297 wide and ends at 349, inside the right edge at 350.9.
        // Every pixel within must be lit, so one gap between pieces fails the test.
        const RectInt inner{static_cast<int>(std::ceil(r.x)) + 1, static_cast<int>(std::ceil(r.y)) + 1,
                            static_cast<int>(r.w) - 3, static_cast<int>(r.h) - 3};
        EXPECT_EQ(Lit(inner), inner.area()) << "scale " << scale;
    }
}

TEST_F(DrawingTest, GreyscaleAndMaskChangeWhatIsDrawn) {
    Image* image = UiBuilder::AddImage(Centred({540, 540}), "frame", kWhite);
    image->grayscale = true;
    Render();
    // The sprite is red at its centre, so equal channels can only come from the grey conversion.
    // Black has equal channels too, hence the lower bound on the brightness.
    const Rgba middle = Pixel(200, 400);
    EXPECT_NEAR(middle.r, middle.g, 2);
    EXPECT_NEAR(middle.g, middle.b, 2);
    EXPECT_GT(middle.r, 40);

    // A 100-unit mask around a 540-unit child: only the mask's 37 pixels are drawn.
    RectTransform* mask = Centred({100, 100});
    mask->gameObject()->AddComponent<RectMask>();
    // Both nodes are centred on the same point, so the child still surrounds the mask on all sides
    // after the move.
    image->gameObject()->SetParent(mask->gameObject());
    Render();
    // The mask reaches from about y = 381.5 to 418.5. Unmasked, the 200-pixel child would start at
    // y = 300 and light rows in this rectangle.
    EXPECT_EQ(Lit({0, 0, 400, 380}), 0);
    EXPECT_GT(Lit({190, 390, 20, 20}), 0);
}

TEST_F(DrawingTest, TextAlignsInsideItsRectAndItsOutlineDrawsAround) {
    Text* text = UiBuilder::AddText(Centred({1000, 600}), "Hello", 80.f, kWhite);
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        // Which edges the text's bounds hug (-1 low edge, 0 centre, 1 high edge), y up.
        int x, y;
    };
    const Case cases[] = {{HorizontalAlignment::Left, VerticalAlignment::Top, -1, 1},
                          {HorizontalAlignment::Center, VerticalAlignment::Middle, 0, 0},
                          {HorizontalAlignment::Right, VerticalAlignment::Bottom, 1, -1}};
    for (const Case& c : cases) {
        text->horizontalAlignment = c.h;
        text->verticalAlignment = c.v;
        // The bounds come from the built mesh, so the new alignment shows in them only after this
        // call.
        text->ForceMeshUpdate();
        const UiRect& b = text->textBounds();
        const UiRect& r = text->rectTransform()->rect();
        // Measures the gap to the edge the case names, with the sign chosen so that a positive
        // value means inside the rect. A centred case compares the two midpoints.
        const float x = c.x < 0   ? b.xMin() - r.xMin()
                        : c.x > 0 ? r.xMax() - b.xMax()
                                  : b.center().x - r.center().x;
        EXPECT_NEAR(x, 0.f, c.x == 0 ? 4.f : 12.f) << c.x;
        const float y = c.y < 0   ? b.yMin() - r.yMin()
                        : c.y > 0 ? r.yMax() - b.yMax()
                                  : b.center().y - r.center().y;
        EXPECT_NEAR(y, 0.f, 40.f) << c.y;
    }
    text->horizontalAlignment = HorizontalAlignment::Center;
    text->verticalAlignment = VerticalAlignment::Middle;
    Render();
    const int plain = Lit({0, 0, 400, 800});
    EXPECT_GT(plain, 100);
    text->outlineWidth = 6.f;
    text->outlineColor = kRed;
    Render();
    // A change of colour alone would leave the count as it was; over 100 more lit pixels means the
    // outline covers ground outside the glyphs.
    EXPECT_GT(Lit({0, 0, 400, 800}), plain + 100);
}

TEST_F(DrawingTest, BestFitShrinksALongTextIntoItsRect) {
    Text* text = UiBuilder::AddText(Centred({600, 200}),
                                    "A rather long line that cannot fit at the largest size", 120.f);
    text->enableAutoSizing = true;
    text->fontSizeMin = 20.f;
    text->fontSizeMax = 120.f;
    text->ForceMeshUpdate();
    const UiRect& r = text->rectTransform()->rect();
    EXPECT_LT(text->fontSizeUsed(), 120.f);
    EXPECT_GE(text->fontSizeUsed(), 20.f);
    // The four checks allow one canvas unit of overhang on each side.
    EXPECT_GE(text->textBounds().xMin(), r.xMin() - 1.f);
    EXPECT_LE(text->textBounds().xMax(), r.xMax() + 1.f);
    EXPECT_GE(text->textBounds().yMin(), r.yMin() - 1.f);
    EXPECT_LE(text->textBounds().yMax(), r.yMax() + 1.f);
    // The text has to wrap: fitting it by shrinking to a single line would not pass.
    EXPECT_GT(text->lineCount(), 1);
    // One size up no longer fits: the search found the largest.
    text->enableAutoSizing = false;
    // With auto sizing off, fontSize decides. The size found is read here, before the rebuild
    // below replaces it.
    text->fontSize = text->fontSizeUsed() + 1.f;
    text->ForceMeshUpdate();
    const UiRect& b = text->textBounds();
    // Overflow on one side is enough, as the text may grow too wide or too tall depending on how
    // it wraps.
    EXPECT_TRUE(b.yMin() < r.yMin() || b.yMax() > r.yMax() || b.xMax() > r.xMax() || b.xMin() < r.xMin());
}

TEST_F(DrawingTest, MovedCharacterQuadsDrawWhereTheyWereMoved) {
    Text* text = UiBuilder::AddText(Centred({1000, 300}), "I", 200.f, kWhite);
    Render();
    EXPECT_GT(Lit({150, 300, 100, 200}), 0);
    for (Vector2& v : text->mutableCharacters()[0].vertices) v += Vector2{-400.f, 0.f};  // 148 px left
    // Render() has to draw the vertices as edited; building the mesh anew from the text would put
    // the letter back in the centre.
    text->UpdateVertexData();
    Render();
    // The letter's centre goes from x = 200 to about 52, so it leaves the window from 150 to 250
    // and enters the one from 0 to 100.
    EXPECT_EQ(Lit({150, 300, 100, 200}), 0);
    EXPECT_GT(Lit({0, 300, 100, 200}), 0);
}

}  // namespace
}  // namespace gf::test
