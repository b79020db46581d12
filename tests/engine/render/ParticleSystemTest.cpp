// SPDX-License-Identifier: MIT
#include "SpriteTestScene.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// Checks the life of a particle system, from Play through emission to the single stop report, and
// what it leaves on screen. RunSeconds advances the time, after which the tests read particleCount
// and isPlaying, or draw a frame and look at pixels. A system counts as playing as long as it
// emits or has living particles, so the stop report comes with the last particle and not with the
// call to Stop. HasChanges ties this to drawing: it tells whether a new frame is needed.
class ParticleSystemTest : public test::SpriteTestScene {
protected:
    ParticleSystem* MakeSystem() {
        auto* system = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
        system->sprite = "test/white";
        // Counts into the fixture, so a test can tell one report from several.
        system->onStopped = [this] { stops++; };
        return system;
    }
    int stops = 0;
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenReportsTheStopOnce) {
    ParticleSystem* system = MakeSystem();
    system->burstCount = 12;
    system->lifetime = 0.5f;
    EXPECT_FALSE(system->isPlaying());
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 12);
    // At 0.4 s the whole burst is younger than its 0.5 s lifetime; the 0.2 s that follow take it
    // to 0.6 s, past the end.
    RunSeconds(0.4);
    EXPECT_EQ(system->particleCount(), 12);
    EXPECT_EQ(stops, 0);
    RunSeconds(0.2);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(stops, 1);
    // A further second catches a report that repeats on later frames.
    RunSeconds(1.0);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsLivingParticlesFinish) {
    ParticleSystem* system = MakeSystem();
    // No burst, so the particles come from the rate alone.
    system->burstCount = 0;
    system->rate = 30.f;
    system->looping = true;
    system->lifetime = 0.5f;
    system->maxParticles = 64;
    system->Play();
    RunSeconds(2.0);
    EXPECT_TRUE(system->isPlaying());
    // In the steady state the count is rate times lifetime, 30 * 0.5 = 15; the margin allows for
    // where frames fall.
    EXPECT_NEAR(system->particleCount(), 15, 2);
    const size_t capacity = system->particles().capacity();
    EXPECT_GE(capacity, 64u);

    system->Stop();
    EXPECT_TRUE(system->isPlaying());
    const int before = system->particleCount();
    // About 3 of the 15 reach their age limit in 0.1 s. The later 0.5 s brings the total since
    // Stop to 0.6 s, more than one lifetime.
    RunSeconds(0.1);
    EXPECT_LT(system->particleCount(), before) << "no new particles after Stop";
    EXPECT_GT(system->particleCount(), 0);
    EXPECT_EQ(stops, 0);
    RunSeconds(0.5);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(system->particles().capacity(), capacity) << "storage was reserved once";
}

TEST_F(ParticleSystemTest, EmissionByRateEndsAfterItsDurationUnlessLooping) {
    struct Case {
        bool looping;
        bool playingAfter;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.looping);
        ParticleSystem* system = MakeSystem();
        system->burstCount = 0;
        system->rate = 20.f;
        system->duration = 0.5f;
        system->lifetime = 0.3f;
        system->looping = c.looping;
        system->Play();
        // Without looping the last particle is gone by about 0.5 + 0.3 = 0.8 s, well before 1.5 s.
        RunSeconds(1.5);
        EXPECT_EQ(system->isPlaying(), c.playingAfter);
        // The old system is removed and a frame run before the next case makes its own.
        GameObject::Destroy(system->gameObject());
        engine.RunFrame();
    }
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesAndTheSameSeedRepeats) {
    auto positions = [this](uint32_t seed) {
        ParticleSystem* system = MakeSystem();
        system->seed = seed;
        system->burstCount = 8;
        system->gravity = {0.f, -9.8f};
        system->Play();
        // Time has to pass so that the comparison covers movement as well as the starting values.
        RunSeconds(0.2);
        std::vector<Vector2> result;
        // Positions are copied out because Clear empties the list they come from.
        for (const auto& p : system->particles()) result.push_back(p.position);
        system->Clear();
        EXPECT_EQ(system->particleCount(), 0);
        GameObject::Destroy(system->gameObject());
        engine.RunFrame();
        return result;
    };
    const auto first = positions(7);
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(first, positions(7));
    EXPECT_NE(first, positions(8));
}

TEST_F(ParticleSystemTest, DrawsItsParticlesAndAnimatesWhilePlaying) {
    ParticleSystem* system = MakeSystem();
    system->burstCount = 1;
    // Without speed the particle stays at the centre, pixel (100, 200), and 0.5 units at 40 pixels
    // each give the width of 20 checked below.
    system->startSpeedMin = system->startSpeedMax = 0.f;
    system->startSize = system->endSize = 0.5f;
    system->startColor = system->endColor = {1.f, 0.f, 0.f, 1.f};
    system->lifetime = 1.f;
    // A first frame settles the scene, so a change reported later can only come from Play.
    DrawFrame();
    EXPECT_FALSE(scene.HasChanges(engine));
    system->Play();
    EXPECT_TRUE(scene.HasChanges(engine));
    DrawFrame();
    EXPECT_EQ(At(100, 200), test::Rgba::From({1, 0, 0, 1}));
    EXPECT_NEAR(Changed().width(), 20, 1);
    EXPECT_TRUE(scene.HasChanges(engine)) << "a playing system animates";
    RunSeconds(1.1);
    DrawFrame();
    EXPECT_TRUE(Changed().empty());
    EXPECT_FALSE(scene.HasChanges(engine));
}

// A still window skips frames while nothing changes; the frame after a burst's last piece died must
// still be drawn, or its last faint pieces would stay on screen.
TEST_F(ParticleSystemTest, TheFrameAfterTheLastParticleDiedCountsAsAChange) {
    ParticleSystem* system = MakeSystem();
    system->burstCount = 3;
    system->lifetime = 0.1f;
    system->endColor = {1.f, 1.f, 1.f, 1.f};
    system->Play();
    DrawFrame();
    EXPECT_TRUE(scene.HasChanges(engine)) << "playing";
    // Steps the system directly past its 0.1 s lifetime, with no frame drawn between the death and
    // the check.
    system->Simulate(0.2f);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(scene.HasChanges(engine)) << "its pieces are gone from the picture";
    DrawFrame();
    EXPECT_TRUE(Changed().empty());
    EXPECT_FALSE(scene.HasChanges(engine));
}

}  // namespace
}  // namespace gf
