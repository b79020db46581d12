// SPDX-License-Identifier: MIT
#include "SpriteTestScene.h"
#include "engine/render/SpriteCache.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gf {
namespace {

TEST(SpriteCacheBuckets, AreTheNearestStepAndCapAtBothEnds) {
    EXPECT_EQ(SpriteCache::Bucket(1.f), 16);
    EXPECT_EQ(SpriteCache::Bucket(9000.f), 4096);
    int previous = 0;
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
    EXPECT_EQ(cache.Get("test/white", 20.1f).get(), a.get()) << "same bucket";
    EXPECT_EQ(cache.rasterisations(), 1);
    EXPECT_EQ(cache.Get("test/white", 30.f)->size(),
              Vector2Int(SpriteCache::Bucket(30.f), SpriteCache::Bucket(30.f)));
    EXPECT_EQ(cache.rasterisations(), 2);
    EXPECT_NE(cache.Get("test/white", 20.f, SpriteCache::Variant::Silhouette).get(), a.get());
    EXPECT_EQ(cache.rasterisations(), 3);
    // A wide sprite fits its larger side to the bucket.
    const Vector2Int bar = cache.Get("test/bar", 100.f)->size();
    EXPECT_EQ(bar.x, SpriteCache::Bucket(100.f));
    EXPECT_NEAR(bar.y, bar.x / 4.0, 1.0);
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
        EXPECT_EQ(std::max(texture->size().x, texture->size().y), SpriteCache::Bucket(64.f)) << name;
    }
}

}  // namespace
}  // namespace gf
