// SPDX-License-Identifier: MIT
#include "SpriteTestScene.h"
#include "engine/platform/FramePresenter.h"
#include "engine/render/SpriteCache.h"
#include "engine/tween/Tweens.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gf {
namespace {

// Checks how the sprite cache turns a wanted pixel size into a raster: sizes snap to a bucket, and
// a raster is shared by requests with the same name, bucket and variant. Most checks read the
// rasterisation counter, so work that was merely repeated shows up even when the picture looks
// right. Age is measured in presented frames, which is why tests that free rasters put a NextFrame
// between their requests. The later scene tests resize sprites and look at when the cache makes do
// with a raster of another size and when it makes the exact one.
TEST(SpriteCacheBuckets, AreTheNearestStepAndCapAtBothEnds) {
    EXPECT_EQ(SpriteCache::Bucket(1.f), 16);
    EXPECT_EQ(SpriteCache::Bucket(9000.f), 4096);
    int previous = 0;
    // Sizes grow by 1.3 % a turn, finer than the buckets, so neighbouring sizes often share one;
    // the order check below therefore allows equal buckets but no step back.
    for (float pixels = 16.f; pixels <= 4096.f; pixels *= 1.013f) {
        const int bucket = SpriteCache::Bucket(pixels);
        // Half a step, whole pixels make small steps coarser.
        const float tolerance = pixels < 64.f ? 0.031f : SpriteCache::kSnapTolerance;
        EXPECT_LE(std::abs(static_cast<float>(bucket) / pixels - 1.f), tolerance) << pixels;
        EXPECT_GE(bucket, previous) << pixels;
        previous = bucket;
    }
}

class SpriteCacheTest : public test::SpriteTestScene {};

TEST_F(SpriteCacheTest, RasterisesOncePerNameBucketAndVariant) {
    SpriteCache& cache = scene.sprites();
    EXPECT_EQ(SpriteCache::Current(), &cache);
    const auto& a = cache.Get("test/white", 20.f);
    ASSERT_TRUE(a);
    const int bucket = SpriteCache::Bucket(20.f);
    EXPECT_EQ(a->size(), Vector2Int(bucket, bucket));
    // The textures are compared by address: an equal picture made a second time would fail here.
    EXPECT_EQ(cache.Get("test/white", 20.1f).get(), a.get()) << "same bucket";
    EXPECT_EQ(cache.rasterisations(), 1);
    EXPECT_EQ(cache.Get("test/white", 30.f)->size(),
              Vector2Int(SpriteCache::Bucket(30.f), SpriteCache::Bucket(30.f)));
    EXPECT_EQ(cache.rasterisations(), 2);
    // Name and size match the first request, so a cache that left the variant out of its key would
    // hand back the same texture.
    EXPECT_NE(cache.Get("test/white", 20.f, SpriteCache::Variant::Silhouette).get(), a.get());
    EXPECT_EQ(cache.rasterisations(), 3);
    // A wide sprite fits its larger side to the bucket.
    const Vector2Int bar = cache.Get("test/bar", 100.f)->size();
    EXPECT_EQ(bar.x, SpriteCache::Bucket(100.f));
    // The picture is four times as wide as high, so its height follows from the width, give or
    // take a pixel of rounding.
    EXPECT_NEAR(bar.y, bar.x / 4.0, 1.0);
}

TEST_F(SpriteCacheTest, ResizingTheWindowSlightlyRasterisesNothingNew) {
    SpriteRenderer* sprite = MakeSprite("sprite", {});
    DrawFrame();
    const int first = scene.sprites().rasterisations();
    // At size 5 the sprite covers 20 px. Size 5.1 gives 20 * 5 / 5.1 = 19.6 px and 4.95 gives 20.2
    // px, close enough for the raster already held.
    for (const float size : {5.f, 5.05f, 5.1f, 4.95f}) {
        camera->orthographicSize = size;
        DrawFrame();
    }
    EXPECT_EQ(scene.sprites().rasterisations(), first);
    // Four times the size, about 80 px, is too far from the 20 px raster to borrow it, so a new
    // one is made in the very next draw.
    sprite->transform()->localScale = {4.f, 4.f, 1.f};
    DrawFrame();
    EXPECT_EQ(scene.sprites().rasterisations(), first + 1);
}

// The error is logged per name, but the failed attempt is kept per bucket: 20 px twice counts
// once, 200 px counts again, which makes two attempts and one message.
TEST_F(SpriteCacheTest, MissingSpriteIsLoggedOnceAndGivesNothing) {
    test::LogCapture log;
    SpriteCache& cache = scene.sprites();
    EXPECT_FALSE(cache.Get("test/none", 20.f));
    EXPECT_FALSE(cache.Get("test/none", 20.f));
    EXPECT_FALSE(cache.Get("test/none", 200.f));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Mentions("test/none"));
    EXPECT_EQ(cache.rasterisations(), 2) << "a miss is remembered per bucket";
}

// Frames are counted by the renderer's presents.
void NextFrame(SpriteCache& cache) { cache.renderer().Present(); }

// Four bytes a pixel, the same sum the cache uses for bytes(), so the caps below can be set to an
// exact number of rasters.
size_t BytesOf(const std::shared_ptr<Texture>& texture) {
    return static_cast<size_t>(texture->size().x) * static_cast<size_t>(texture->size().y) * 4;
}

// The shared pointers held here keep freed textures alive. A raster made anew therefore cannot
// land on the old address, and comparing pointers really tells the two apart.
TEST_F(SpriteCacheTest, OverItsCapTheLeastRecentlyDrawnRasterGoes) {
    SpriteCache& cache = scene.sprites();
    const auto white = cache.Get("test/white", 100.f);
    NextFrame(cache);
    const auto left = cache.Get("test/left", 100.f);
    NextFrame(cache);
    EXPECT_EQ(cache.Get("test/white", 100.f), white) << "drawn again: now the more recent one";
    NextFrame(cache);
    EXPECT_EQ(cache.bytes(), BytesOf(white) + BytesOf(left));
    // The cap equals what is held, so nothing has to go yet and the next new raster is what pushes
    // the cache over it.
    cache.SetByteCap(BytesOf(white) + BytesOf(left));
    // White was last drawn one frame ago and left two frames ago, so left is the one to make room.
    const auto bar = cache.Get("test/bar", 100.f);
    EXPECT_EQ(cache.bytes(), BytesOf(white) + BytesOf(bar)) << "test/left went";
    EXPECT_EQ(cache.rasterisations(), 3);

    NextFrame(cache);
    EXPECT_EQ(cache.Get("test/white", 100.f), white);
    // White and left now belong to the current frame, which leaves bar, drawn one frame earlier,
    // as the one to free.
    const auto again = cache.Get("test/left", 100.f);
    ASSERT_TRUE(again);
    EXPECT_NE(again, left) << "a freed raster is never handed out: it is made anew";
    EXPECT_EQ(cache.rasterisations(), 4);
    EXPECT_EQ(cache.size(), 2u) << "test/bar went, the least recently drawn";
}

TEST_F(SpriteCacheTest, RastersOfTheCurrentFrameStayWhateverTheCap) {
    SpriteCache& cache = scene.sprites();
    // With a cap of zero each raster is over it, so being part of the current frame is the one
    // thing that keeps these two.
    cache.SetByteCap(0);
    const auto white = cache.Get("test/white", 100.f);
    const auto left = cache.Get("test/left", 100.f);
    // The frame draws both: asking again within it must not rasterise them again.
    EXPECT_EQ(cache.Get("test/white", 100.f), white);
    EXPECT_EQ(cache.Get("test/left", 100.f), left);
    EXPECT_EQ(cache.rasterisations(), 2);
    NextFrame(cache);
    // Asking for white first marks it as drawn in the new frame; left has no such request and can
    // go when the cap is applied.
    cache.Get("test/white", 100.f);
    cache.SetByteCap(0);
    EXPECT_EQ(cache.size(), 1u) << "last frame's test/left goes once a new frame is drawn";
}

TEST_F(SpriteCacheTest, RastersNotDrawnForAWhileAreFreed) {
    SpriteCache& cache = scene.sprites();
    const auto white = cache.Get("test/white", 100.f);
    cache.Get("test/left", 100.f);
    // The 60 frames beyond the limit leave room for a raster to be freed somewhat late; the test
    // does not pin the exact frame. White is asked for in each frame and so stays.
    for (int frame = 0; frame < SpriteCache::kUnusedFramesToFree + 60; ++frame) {
        NextFrame(cache);
        cache.Get("test/white", 100.f);
    }
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), BytesOf(white));
}

// Each case draws once at the starting size, counts new rasters while the tween runs, then holds
// still until the exact raster is due. The counter runs on from one case to the next, so
// differences are compared.
TEST_F(SpriteCacheTest, AScaleTweenBorrowsNearRastersAndRasterisesOnlyWhereItRests) {
    struct Case {
        float from;
        float to;
        int mostRasterisations;  // while the tween runs
    };
    // An 80-pixel sprite's pulse, and a pop shrinking a 160-pixel one to nothing (a raster at every 4 %
    // step would be 5 and 60).
    for (const Case& c : {Case{4.f, 4.8f, 0}, Case{8.f, 0.05f, 3}}) {
        SpriteRenderer* sprite = MakeSprite("sprite", {});
        sprite->transform()->localScale = {c.from, c.from, 1.f};
        DrawFrame();
        NextFrame(scene.sprites());
        const int before = scene.sprites().rasterisations();
        // Linear: an easing lingering near its end would rest in the last bucket before it ends.
        Tweens::Scale(sprite->transform(), c.to, 0.3f).SetEase(Ease::Linear);
        // The frames must outlast the tween, yet end before the sprite has settled, as the growing
        // case is expected to be still waiting afterwards.
        for (int frame = 0; frame < 20; ++frame) {
            engine.RunFrame();
            DrawFrame();
            NextFrame(scene.sprites());
        }
        EXPECT_LE(scene.sprites().rasterisations() - before, c.mostRasterisations) << c.to;
        // At rest the exact size is rasterised after a few frames, which the window keeps drawing.
        const int tweened = scene.sprites().rasterisations();
        EXPECT_TRUE(scene.sprites().settling() || c.to < c.from) << c.to;
        for (int frame = 0; frame <= SpriteCache::kSettleFrames; ++frame) {
            DrawFrame();
            NextFrame(scene.sprites());
        }
        EXPECT_FALSE(scene.sprites().settling()) << c.to;
        // Half a unit times the scale at 40 px per unit: 4.8 gives 96 px, while 0.05 gives 1 px,
        // below the smallest bucket, so the exact-size checks are skipped there.
        const float pixels = 0.5f * c.to * 40.f;
        if (pixels >= 16.f) {
            EXPECT_EQ(scene.sprites().rasterisations(), tweened + 1) << c.to;
            EXPECT_EQ(Changed().width(), SpriteCache::Bucket(pixels)) << "drawn at its own raster's size";
        }
        // Hidden so that the next case's sprite is alone in the measured pixels and in the raster
        // count.
        sprite->gameObject()->SetActive(false);
    }
}

TEST_F(SpriteCacheTest, TheWindowDrawsOnUntilAResizedSpriteHasItsOwnRaster) {
    FramePresenter presenter(scene, nullptr);
    presenter.gate.enabled = true;
    SpriteRenderer* sprite = MakeSprite("sprite", {});
    sprite->transform()->localScale = {4.f, 4.f, 1.f};
    ASSERT_TRUE(presenter.Render(engine));
    EXPECT_FALSE(presenter.Render(engine)) << "a still scene is not drawn again";
    const int before = scene.sprites().rasterisations();
    // From 80 to 88 px: near enough to borrow the old raster at first, yet in a bucket of its own.
    sprite->transform()->localScale = {4.4f, 4.4f, 1.f};
    // The limit of 100 turns a scene that keeps asking for frames into a failed check instead of
    // an endless loop.
    int drawn = 0;
    while (drawn < 100 && presenter.Render(engine)) ++drawn;
    EXPECT_EQ(drawn, SpriteCache::kSettleFrames + 1) << "the change, then the frames until it settled";
    EXPECT_EQ(scene.sprites().rasterisations(), before + 1);
    EXPECT_EQ(Changed().width(), SpriteCache::Bucket(0.5f * 4.4f * 40.f));
}

// Uses a cache of its own without a scene and takes one picture from each art folder named here.
// The larger side is compared because the pictures need not be square.
TEST(SpriteCacheArt, RealArtRasterises) {
    SoftwareRenderer renderer({64, 64});
    SpriteCache cache(renderer);
    for (const char* name : {"items/red", "boards/tile_light", "effects/ray", "backgrounds/meadow"}) {
        const auto& texture = cache.Get(name, 64.f);
        ASSERT_TRUE(texture) << name;
        EXPECT_EQ(std::max(texture->size().x, texture->size().y), SpriteCache::Bucket(64.f)) << name;
    }
}

}  // namespace
}  // namespace gf
