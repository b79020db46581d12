// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actions/merges/LightBallLightBallMergeParticleEffect.h"
#include "game/actions/merges/TntRocketMergeParticleEffect.h"
#include "game/actions/merges/TntTntMergeParticleEffect.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace gf::test {
namespace {

// The tweens run on 0.02 s fixed steps and hand left-over time on, so the moments are exact to rounding.
constexpr double kStepSlack = 0.005;

// Each test starts one merge effect and steps the engine until the effect reports its next phase,
// then compares the moment with the expected duration. All phase times count from one `start`, so
// the length of a phase is the difference between two RunUntil results.
class MergeEffectsTest : public GameSceneFixture {
protected:
    // Runs frames until `done` or `maxSeconds`; the fixed time elapsed since `start`.
    double RunUntil(const std::function<bool()>& done, double start, double maxSeconds = 5.0) {
        while (!done() && Time::fixedTime() - start < maxSeconds - 1e-6) engine.RunFrame();
        return Time::fixedTime() - start;
    }
};

float LocalX(GameObject* piece) { return piece->transform()->localPosition.x; }

TEST_F(MergeEffectsTest, LightBallPairSwapsForFiveDurationsThenFliesOutAndInBeforeTheBurst) {
    auto* effect = GameObject::Create("pair")->AddComponent<LightBallLightBallMergeParticleEffect>();
    engine.RunFrame();
    // The clock is read after the first frame, so the time that frame takes is not counted in the
    // swap.
    const double start = Time::fixedTime();
    effect->InitializeEffect(0.4f);
    ASSERT_TRUE(effect->powerBall()->isPlaying());

    // A quarter into the first swap, in-out sine: 0.25 - 0.5 * (1 - cos(pi / 4)) / 2.
    RunUntil([] { return false; }, start, 0.1);
    // A swap lasts 0.4 s, so 0.1 s is a quarter of it. The eased progress is (1 - cos(pi / 4)) / 2
    // = 0.146, which puts the ball at 0.25 - 0.073 = 0.177.
    EXPECT_NEAR(LocalX(effect->lightBall1()), 0.25f - 0.5f * (1.f - std::cos(3.14159265f / 4.f)) / 2.f,
                1e-3f);
    EXPECT_NEAR(LocalX(effect->lightBall2()), -LocalX(effect->lightBall1()), 1e-3f);

    // While swapping, the larger ball is drawn in front and the pulses stay in their range.
    while (effect->isSwapping() && Time::fixedTime() - start < 5.0) {
        for (GameObject* ball : {effect->lightBall1(), effect->lightBall2()}) {
            const float scale = ball->transform()->localScale.x;
            // The order is the scale times 15, cut to an integer: scale 0.75 gives 11 and scale
            // 1.25 gives 18, so the order has to be renewed as the ball pulses.
            EXPECT_EQ(ball->GetComponent<SpriteRenderer>()->sortingOrder, static_cast<int>(scale * 15.f));
            EXPECT_GE(scale, 0.75f - 1e-4f);
            EXPECT_LE(scale, 1.25f + 1e-4f);
        }
        engine.RunFrame();
    }
    const double swapped = Time::fixedTime() - start;
    // Five swaps of 0.4 s each make 2.0 s.
    EXPECT_NEAR(swapped, 2.0, kStepSlack);
    EXPECT_NEAR(LocalX(effect->lightBall1()), -0.25f, 0.03f) << "an odd number of swaps ends swapped";

    const double burst = RunUntil([&] { return effect->isExploding(); }, start);
    // `burst` also counts from `start`, so the 2.0 s of swapping are taken off to leave the 0.6 s
    // between the last swap and the burst.
    EXPECT_NEAR(burst - swapped, 0.6, kStepSlack);
    EXPECT_FALSE(effect->lightBall1()->activeSelf());
    EXPECT_FALSE(effect->lightBall2()->activeSelf());
    EXPECT_FALSE(effect->powerBall()->gameObject()->activeSelf());
    EXPECT_TRUE(effect->burst()->isPlaying());

    // Reused from the pool: the same parts, back at the start.
    GameObject* first = effect->lightBall1();
    // The burst left the balls inactive and moved, so a second call has to switch them on and put
    // them back at 0.25 without building new ones.
    effect->InitializeEffect(0.4f);
    EXPECT_EQ(effect->lightBall1(), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(LocalX(first), 0.25f);
    EXPECT_FALSE(effect->isExploding());
}

TEST_F(MergeEffectsTest, TntRocketSwapsOnceStepsOutAndInAndGoesBackToThePool) {
    GameObject* object = pool->GetTntRocketMergeParticleEffect({});
    auto* effect = object->GetComponent<TntRocketMergeParticleEffect>();
    ASSERT_NE(effect, nullptr) << "the pool builds the merge's pieces";
    ASSERT_NE(effect->tnt(), nullptr);
    // The handle tells later whether the object still exists; the raw pointer alone could not show
    // that it had been destroyed rather than returned.
    gf::Handle<GameObject> alive(object);
    engine.RunFrame();
    const double start = Time::fixedTime();
    effect->InitializeEffect(0.2f);

    const double swapped = RunUntil([&] { return !effect->isSwapping(); }, start);
    EXPECT_NEAR(swapped, 0.2, kStepSlack);
    // The swap may end up to 0.03 away from -0.25, so the real offset is kept and the later check
    // compares against it. From exactly -0.25 the piece would end at -0.05.
    const float offset = LocalX(effect->tnt());
    EXPECT_NEAR(offset, -0.25f, 0.03f);

    const double burst = RunUntil([&] { return effect->isExploding(); }, start);
    EXPECT_NEAR(burst - swapped, 0.2, kStepSlack);
    EXPECT_NEAR(LocalX(effect->tnt()), offset / 5.f, 1e-3f) << "a fifth of the offset";
    EXPECT_FALSE(effect->tnt()->activeSelf());
    EXPECT_FALSE(effect->rocket()->activeSelf());
    EXPECT_EQ(effect->burst(), nullptr) << "no blast of its own";

    RunSeconds(1.0);
    // This has to come before the raw pointer is used again, since a destroyed object could not be
    // asked whether it is active.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(object->activeSelf()) << "back in the pool once its burst ended";
    GameObject* next = pool->GetTntRocketMergeParticleEffect({});
    EXPECT_EQ(next, object);
    EXPECT_EQ(next->GetComponent<TntRocketMergeParticleEffect>()->tnt(), effect->tnt()) << "the same pieces";
}

TEST_F(MergeEffectsTest, TntPairGrowsFourTimesBurnsItsFuseThenBursts) {
    std::vector<std::pair<SFXClips, double>> sounds;
    // The sink stamps each sound with the fixed time, and the test uses the two sounds as markers
    // for the start of the fuse and for the explosion.
    audio->sink = [&](SFXClips clip, bool) { sounds.push_back({clip, Time::fixedTime()}); };
    auto* effect = GameObject::Create("tnt pair")->AddComponent<TntTntMergeParticleEffect>();
    engine.RunFrame();
    const double start = Time::fixedTime();
    effect->PlayExplosionEffect();
    EXPECT_FALSE(effect->fuseEffect()->gameObject()->activeSelf());
    EXPECT_TRUE(effect->tntSprite()->gameObject()->activeSelf());

    const double fuse = RunUntil([&] { return !sounds.empty(); }, start);
    EXPECT_NEAR(fuse, 0.3, kStepSlack);
    EXPECT_EQ(sounds[0].first, SFXClips::FuseSoundEffect);
    EXPECT_FLOAT_EQ(effect->transform()->localScale.x, 4.f);
    EXPECT_TRUE(effect->fuseEffect()->isPlaying());

    const double bang = RunUntil([&] { return sounds.size() > 1; }, start);
    // The fuse burns for 0.3 s after the 0.3 s of growth, so the explosion comes about 0.6 s after
    // the start.
    EXPECT_NEAR(bang - fuse, 0.3, kStepSlack);
    EXPECT_EQ(sounds[1].first, SFXClips::TntTntMergeExplosionSound);
    EXPECT_FALSE(effect->tntSprite()->gameObject()->activeSelf());
    EXPECT_FALSE(effect->fuseEffect()->gameObject()->activeSelf());
    // Without this check an empty list would pass, because the loop below would have nothing to
    // test.
    ASSERT_FALSE(effect->explosionParticles().empty());
    for (ParticleSystem* burst : effect->explosionParticles()) EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(sounds.size(), 2u);
}

}  // namespace
}  // namespace gf::test
