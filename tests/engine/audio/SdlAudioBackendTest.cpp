// SPDX-License-Identifier: MIT
#include "engine/audio/SdlAudioBackend.h"
#include "support/DiskAudioCapture.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

namespace gf::test {
namespace {

// Waits (in real time, up to a generous deadline) for the audio thread to move the state on.
template <class Done>
bool WaitFor(Done done, AudioBackend& backend, Engine* engine = nullptr) {
    // At most 600 rounds of 5 ms, so about three seconds. The condition is asked before each
    // round, so one that already holds costs no sleep.
    for (int i = 0; i < 600 && !done(); ++i) {
        if (engine) engine->RunFrame();
        backend.Update();
        SDL_Delay(5);
    }
    // Asks once more, so a change during the last round's sleep still counts as success.
    return done();
}

class SdlAudioBackendTest : public EngineFixture {
protected:
    void SetUp() override {
        // A driver named in the environment wins; otherwise the dummy driver lets the tests run
        // without sound hardware. The hint has to be set before Open starts the audio.
        if (!std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        backend = SdlAudioBackend::Open();
        // A skip in SetUp keeps the test body from running, which is why the bodies use backend
        // without a null check.
        if (!backend) GTEST_SKIP() << "no audio driver";
    }

    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, PlaysStopsAndHearsTheEndOfAPlayFromTheAudioThread) {
    // 2205 samples at 44100 Hz last 50 ms.
    const auto clip =
        backend->LoadClip(AudioClip::FromSamples("beep", 44100, std::vector<int16_t>(2205, 1000)));
    const auto source = backend->CreateSource();
    ASSERT_NE(source, AudioBackend::kNone);
    backend->SetVolume(source, 0.5f);

    // Looped, so the play cannot run out between the two checks and only Stop can account for the
    // change.
    backend->Play(source, clip, true);
    EXPECT_TRUE(backend->IsPlaying(source));
    backend->Stop(source);
    EXPECT_FALSE(backend->IsPlaying(source));

    backend->Play(source, clip, false);
    EXPECT_TRUE(backend->IsPlaying(source));
    // No Stop here: the play has to end because its samples ran out.
    EXPECT_TRUE(WaitFor([&] { return !backend->IsPlaying(source); }, *backend));
}

TEST_F(SdlAudioBackendTest, ALoopOutlastsItsClipAndAOneShotBesideItEnds) {
    // 441 samples are 10 ms, short enough for the loop to wrap many times during the test.
    const auto clip = backend->LoadClip(AudioClip::FromSamples("tick", 44100, std::vector<int16_t>(441, 800)));
    const auto loop = backend->CreateSource();
    const auto once = backend->CreateSource();
    backend->Play(loop, clip, true);
    backend->Play(once, clip, false);
    EXPECT_TRUE(WaitFor([&] { return !backend->IsPlaying(once); }, *backend));
    SDL_Delay(100);  // ten lengths of the clip
    EXPECT_TRUE(backend->IsPlaying(loop));
    backend->Stop(loop);
    EXPECT_FALSE(backend->IsPlaying(loop));
}

TEST_F(SdlAudioBackendTest, OnlyOneMixerAtATimeAndItReopensAfterClosing) {
    EXPECT_EQ(SdlAudioBackend::Open(), nullptr);
    // The old backend must be gone before the next Open. Assigning the result of Open directly
    // would call it while the old one is still open and give null again.
    backend.reset();
    backend = SdlAudioBackend::Open();
    EXPECT_NE(backend, nullptr);
}

TEST_F(SdlAudioBackendTest, AClipNotYetRenderedIsRenderedOnAWorkerAndThenPlays) {
    // The length of 4410 frames (0.1 s) is stated up front, while the samples come from the
    // function when it is called.
    auto lazy =
        std::make_shared<AudioClip>("lazy", 44100, 4410, [] { return std::vector<int16_t>(4410, 500); });
    const auto clip = backend->LoadClip(lazy);
    const auto source = backend->CreateSource();
    backend->Play(source, clip, true);
    EXPECT_TRUE(backend->IsPlaying(source));  // waiting for its samples counts as playing
    // The engine is passed here, unlike in the other waits, so that frames run while the clip is
    // rendered.
    EXPECT_TRUE(WaitFor([&] { return lazy->IsRendered(); }, *backend, &engine));
    // The wait may end right after a sleep, so this gives the backend a turn with the samples
    // ready.
    backend->Update();
    EXPECT_TRUE(backend->IsPlaying(source));
    backend->DestroySource(source);
    EXPECT_FALSE(backend->IsPlaying(source));
}

// What reaches the device, with clips started together: alone a clip keeps its level; stacked,
// clips that would add up past full scale are turned down together instead of clipping.
TEST(SdlAudioMixTest, StackedClipsKeepHeadroomAndALoneClipKeepsItsLevel) {
    // Three tones of 0.8 in phase would add up to 2.4 times full scale. The upper bound of 0.99
    // demands that they are turned down, the lower bound of 0.6 that they are not turned down too
    // far.
    const struct {
        const char* name;
        int clips;
        float lowest;
        float highest;
    } cases[] = {{"alone", 1, 0.79f, 0.81f}, {"three in phase", 3, 0.6f, 0.99f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiskAudioCapture capture;
        if (!capture.mixer) GTEST_SKIP() << "no disk audio driver";
        SdlAudioBackend& mixer = *capture.mixer;
        // 8820 samples are 0.2 s, or 44 whole periods of 220 Hz.
        std::vector<int16_t> tone(8820);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<int16_t>(
                0.8f * 32767.f *
                std::sin(2.f * std::numbers::pi_v<float> * 220.f * static_cast<float>(i) / 44100.f));
        std::vector<AudioBackend::SourceId> sources;
        for (int i = 0; i < c.clips; ++i) {
            sources.push_back(mixer.CreateSource());
            mixer.Play(sources.back(), mixer.LoadClip(AudioClip::FromSamples("tone", 44100, tone)), false);
        }
        EXPECT_TRUE(WaitFor(
            [&] {
                // One source still playing is enough to go on waiting, so the capture is closed
                // only after all the tones have ended.
                for (const auto source : sources)
                    if (mixer.IsPlaying(source)) return false;
                return true;
            },
            mixer));
        const float peak = DiskAudioCapture::PeakOf(capture.Close());
        EXPECT_GE(peak, c.lowest);
        EXPECT_LE(peak, c.highest);
    }
}

}  // namespace
}  // namespace gf::test
