// SPDX-License-Identifier: MIT
#include "SpriteTestScene.h"
#include "engine/render/SpriteCache.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

TEST(SpriteCacheBuckets, RoundUpToTheNextBucketAndCapAtTheLargest) {
    struct Case {
        float pixels;
        int bucket;
    };
    for (const Case c : {Case{1.f, 16}, Case{16.f, 16}, Case{16.5f, 24}, Case{47.f, 48}, Case{100.f, 128},
                         Case{1500.f, 2048}, Case{9000.f, 2048}}) {
        EXPECT_EQ(SpriteCache::Bucket(c.pixels), c.bucket) << c.pixels;
    }
}

class SpriteCacheTest : public test::SpriteTestScene {};

TEST_F(SpriteCacheTest, RasterisesOncePerNameBucketAndVariant) {
    SpriteCache& cache = scene.sprites();
    EXPECT_EQ(SpriteCache::Current(), &cache);
    const auto& a = cache.Get("test/white", 20.f);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size(), Vector2Int(24, 24));
    EXPECT_EQ(cache.Get("test/white", 23.5f).get(), a.get()) << "same bucket";
    EXPECT_EQ(cache.rasterisations(), 1);
    EXPECT_EQ(cache.Get("test/white", 30.f)->size(), Vector2Int(32, 32));
    EXPECT_EQ(cache.rasterisations(), 2);
    EXPECT_NE(cache.Get("test/white", 20.f, SpriteCache::Variant::Silhouette).get(), a.get());
    EXPECT_EQ(cache.rasterisations(), 3);
    // A wide sprite fits its larger side to the bucket.
    EXPECT_EQ(cache.Get("test/bar", 100.f)->size(), Vector2Int(128, 32));
}

TEST_F(SpriteCacheTest, ResizingTheWindowSlightlyRasterisesNothingNew) {
    SpriteRenderer* sprite = MakeSprite("sprite", {});
    DrawFrame();
    const int first = scene.sprites().rasterisations();
    for (const float size : {5.f, 5.05f, 5.1f, 4.95f}) {
        camera->orthographicSize = size;
        DrawFrame();
    }
    EXPECT_EQ(scene.sprites().rasterisations(), first);
    sprite->transform()->localScale = {4.f, 4.f, 1.f};
    DrawFrame();
    EXPECT_EQ(scene.sprites().rasterisations(), first + 1);
}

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

TEST(SpriteCacheArt, RealArtRasterises) {
    SoftwareRenderer renderer({64, 64});
    SpriteCache cache(renderer);
    for (const char* name : {"items/red", "boards/tile_light", "effects/ray", "backgrounds/meadow"}) {
        const auto& texture = cache.Get(name, 64.f);
        ASSERT_TRUE(texture) << name;
        EXPECT_EQ(std::max(texture->size().x, texture->size().y), 64) << name;
    }
}

}  // namespace
}  // namespace gf
