// SPDX-License-Identifier: MIT
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "support/Pixels.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace gf {
namespace {

using test::PixelAt;
using test::Rgba;

// Checks the software renderer by reading back the pixels it produced, and the bookkeeping around
// it. Most tests begin a frame with a known clear colour, draw, and compare single pixels or count
// those that no longer match that colour. Others follow the text cache, which keeps one texture
// per string and size and drops those unused for long or beyond its byte cap. The last test uses a
// NullRenderer to check that counts belong to one frame and move on at Present.
constexpr Color kClear{0.1f, 0.2f, 0.3f, 1.f};
constexpr Color kRed{1.f, 0.f, 0.f, 1.f};

class SoftwareRendererTest : public ::testing::Test {
protected:
    Rgba At(int x, int y) const { return PixelAt(*renderer.surface(), x, y); }
    // Pixels in `rect` that differ from the clear colour.
    int Changed(const RectInt& rect) const {
        int count = 0;
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            for (int x = rect.x; x < rect.x + rect.w; ++x) count += At(x, y) != Rgba::From(kClear) ? 1 : 0;
        }
        return count;
    }

    SoftwareRenderer renderer{{64, 48}};
};

TEST_F(SoftwareRendererTest, ClearFillsTheWholeOutput) {
    EXPECT_EQ(renderer.outputSize(), Vector2Int(64, 48));
    renderer.BeginFrame(kClear);
    EXPECT_EQ(Changed({0, 0, 64, 48}), 0);
}

TEST_F(SoftwareRendererTest, FillRectCoversItsPixelsOnlyAndBlendsByAlpha) {
    renderer.BeginFrame(kClear);
    renderer.FillRect({10, 10, 20, 5}, kRed);
    EXPECT_EQ(At(10, 10), Rgba::From(kRed));
    // The right and bottom edges are exclusive: x runs from 10 to 29 and y from 10 to 14, 20 * 5 =
    // 100 pixels in all.
    EXPECT_EQ(At(29, 14), Rgba::From(kRed));
    EXPECT_EQ(At(30, 14), Rgba::From(kClear));
    EXPECT_EQ(At(10, 15), Rgba::From(kClear));
    EXPECT_EQ(Changed({0, 0, 64, 48}), 100);

    renderer.FillRect({40, 0, 10, 10}, {1.f, 1.f, 1.f, 0.5f});
    const Rgba mixed = At(45, 5);
    // Half white over the clear colour: red 0.1 is 26 of 255, so the mix is about 140; blue 0.3 is
    // 77, giving about 166. The margin of 2 covers rounding.
    EXPECT_NEAR(mixed.r, (26 + 255) / 2, 2);
    EXPECT_NEAR(mixed.b, (77 + 255) / 2, 2);
}

TEST_F(SoftwareRendererTest, DrawTextureShowsTheSourceRegionTinted) {
    // 2 x 1 texture: left texel white, right texel green.
    test::SurfacePtr pixels{SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888),
                            &SDL_FreeSurface};
    ASSERT_TRUE(pixels);
    static_cast<Uint32*>(pixels->pixels)[0] = 0xFFFFFFFF;
    static_cast<Uint32*>(pixels->pixels)[1] = 0xFF00FF00;
    std::shared_ptr<Texture> texture = renderer.CreateTexture(*pixels);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), Vector2Int(2, 1));

    renderer.BeginFrame(kClear);
    // The tint multiplies each channel, so white times 0.5 gives 128 in green. The next call
    // leaves the tint out and must show the texel unchanged.
    renderer.DrawTexture(*texture, {0, 0, 1, 1}, {0, 0, 8, 8}, {1.f, 0.5f, 0.f, 1.f});
    renderer.DrawTexture(*texture, {1, 0, 1, 1}, {20, 0, 8, 8});
    renderer.DrawTexture(*texture, {}, {40, 0, 20, 10});
    EXPECT_EQ(At(4, 4), (Rgba{255, 128, 0, 255})) << "white texel times the tint";
    EXPECT_EQ(At(24, 4), (Rgba{0, 255, 0, 255})) << "only the green texel";
    // Read near the left and right ends of the 20-pixel target, away from the middle where scaling
    // could blend the two texels.
    EXPECT_EQ(At(41, 5), (Rgba{255, 255, 255, 255})) << "a zero source is the whole texture";
    EXPECT_EQ(At(58, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(4, 9), Rgba::From(kClear));
}

TEST_F(SoftwareRendererTest, TextureOutlivingItsRendererIsSafeToRelease) {
    std::shared_ptr<Texture> texture;
    {
        // The inner scope ends the renderer before the texture. SDL_DestroyRenderer also frees the
        // textures made with it, so the later release must not destroy the same one again.
        SoftwareRenderer shortLived({8, 8});
        test::SurfacePtr pixels{SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888),
                                &SDL_FreeSurface};
        texture = shortLived.CreateTexture(*pixels);
    }
    texture.reset();  // the sanitizer build catches a double free here
    SUCCEED();
}

TEST_F(SoftwareRendererTest, TextLandsInsideItsMeasuredBoxAroundThePivot) {
    const Vector2Int box = renderer.MeasureText("Hi", 20);
    // An empty box would make the comparisons below pass without any text, so the test stops here.
    ASSERT_GT(box.x, 10);
    ASSERT_GT(box.y, 15);
    renderer.BeginFrame(kClear);
    renderer.DrawText("Hi", 20, {32, 24}, {1.f, 1.f, 1.f, 1.f}, {0.5f, 0.5f});
    // A pivot of 0.5, 0.5 puts the centre of the box on (32, 24), so its corner lies half the size
    // up and to the left.
    const RectInt inside{32 - box.x / 2, 24 - box.y / 2, box.x, box.y};
    EXPECT_GT(Changed(inside), 20);
    // If the count over the whole output equals the count in the box, no pixel outside it was
    // touched.
    EXPECT_EQ(Changed({0, 0, 64, 48}), Changed(inside)) << "nothing drawn outside the box";

    renderer.BeginFrame(kClear);
    renderer.DrawText("Hi", 20, {0, 0}, {1.f, 1.f, 1.f, 1.f});
    EXPECT_EQ(Changed({0, 0, 64, 48}), Changed({0, 0, box.x, box.y})) << "pivot 0,0 is the top-left corner";
}

TEST_F(SoftwareRendererTest, TextTexturesAreCachedPerStringAndSizeAndDroppedWhenUnused) {
    const TextCache& cache = renderer.textCache();
    // Without a font no text would be stored, and the sizes below would say nothing.
    ASSERT_TRUE(cache.hasFont());
    renderer.BeginFrame(kClear);
    for (int i = 0; i < 3; ++i) renderer.DrawText("Score", 16, {}, kRed);
    EXPECT_EQ(cache.size(), 1u);
    renderer.DrawText("Score", 24, {}, kRed);
    renderer.DrawText("Moves", 16, {}, kRed);
    // The size is part of the key: "Score" at 16, "Score" at 24 and "Moves" at 16 are three
    // entries.
    EXPECT_EQ(cache.size(), 3u);
    renderer.Present();

    // "Score" at 16 stays in use; the other two go once unused long enough.
    for (int frame = 0; frame < TextCache::kUnusedFramesToEvict + 120; ++frame) {
        renderer.BeginFrame(kClear);
        // Drawing it in each frame keeps this entry in use, while the other two grow older with
        // every Present.
        renderer.DrawText("Score", 16, {}, kRed);
        renderer.Present();
    }
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(SoftwareRendererTest, TextCacheStaysUnderItsByteCapFreeingTheLeastRecentlyDrawn) {
    // Measures one text in a cache of its own, so the expected totals follow the font and need no
    // fixed byte numbers.
    auto bytesOf = [&](const char* text) {
        TextCache alone(renderer.sdlRenderer(), Font::Default());
        alone.Get(text, 16);
        return alone.bytes();
    };
    TextCache cache(renderer.sdlRenderer(), Font::Default());
    ASSERT_TRUE(cache.Get("Score", 16));
    cache.EndFrame();
    cache.Get("Moves", 16);
    cache.EndFrame();
    // Asking again makes "Score" the more recent one although it was stored first. Eviction by age
    // of creation would drop the wrong text.
    cache.Get("Score", 16);
    cache.EndFrame();
    EXPECT_EQ(cache.bytes(), bytesOf("Score") + bytesOf("Moves"));
    // With the cap at the present total, one more text has to push something out.
    cache.SetByteCap(cache.bytes());
    cache.Get("Mo", 16);
    EXPECT_EQ(cache.bytes(), bytesOf("Score") + bytesOf("Mo")) << "\"Moves\" was drawn least recently";

    // Whatever the cap, the texts of the frame being drawn stay.
    cache.EndFrame();
    // With a cap of 0, "Mo" goes because it belongs to an earlier frame, while both texts asked
    // for in this frame stay, although they exceed the cap.
    cache.SetByteCap(0);
    cache.Get("Score", 16);
    cache.Get("Moves", 16);
    EXPECT_EQ(cache.bytes(), bytesOf("Score") + bytesOf("Moves"));
}

TEST_F(SoftwareRendererTest, ScreenshotWritesThePixelsDrawnSoFar) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "gleamfall-renderer-shot.png").string();
    renderer.BeginFrame(kClear);
    renderer.FillRect({0, 0, 32, 48}, kRed);
    // Taken before any Present, so the image must hold the frame still being drawn.
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    // Converted to a known pixel format, since a loaded PNG may come in another layout.
    test::SurfacePtr shot = test::ToArgb(IMG_Load(path.c_str()));
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 64);
    EXPECT_EQ(shot->h, 48);
    EXPECT_EQ(PixelAt(*shot, 5, 5), Rgba::From(kRed));
    EXPECT_EQ(PixelAt(*shot, 60, 40), Rgba::From(kClear));
    std::filesystem::remove(path);
    // A folder that does not exist must lead to false and not to an exception.
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent-dir/shot.png"));
}

TEST(RendererStats, CountsAreKeptPerFrame) {
    NullRenderer renderer({100, 50});
    test::SurfacePtr pixels{SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888),
                            &SDL_FreeSurface};
    std::shared_ptr<Texture> texture = renderer.CreateTexture(*pixels);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), Vector2Int(4, 4));

    renderer.BeginFrame(kClear);
    // An empty rectangle counts as a call, unlike the empty text further down.
    renderer.FillRect({}, kRed);
    renderer.FillRect({}, kRed);
    renderer.DrawTexture(*texture, {}, {});
    renderer.DrawText("x", 10, {}, kRed);
    renderer.DrawText("", 10, {}, kRed);  // nothing to draw: not a draw call
    // Two rectangles, one texture and one text.
    EXPECT_EQ(renderer.frameStats().drawCalls, 4);
    EXPECT_EQ(renderer.frameStats().rects, 2);
    EXPECT_EQ(renderer.frameStats().textures, 1);
    EXPECT_EQ(renderer.frameStats().texts, 1);
    renderer.Present();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 4);

    renderer.BeginFrame(kClear);
    renderer.FillRect({}, kRed);
    EXPECT_EQ(renderer.frameStats().drawCalls, 1);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 4)
        << "the last frame's counts stay until the next Present";
    renderer.Present();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer.framesPresented(), 2);
    // This renderer has no pixels to write, so it reports failure.
    EXPECT_FALSE(renderer.SaveScreenshot("never.png"));
}

}  // namespace
}  // namespace gf
