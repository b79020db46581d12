// SPDX-License-Identifier: MIT
#include "engine/audio/SdlMixerBackend.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace gf::test {
namespace {

// Waits (in real time, up to a generous deadline) for the audio thread to move the state on.
template <class Done>
bool WaitFor(Done done, AudioBackend& backend, Engine* engine = nullptr) {
    // Sleeps at most 600 times 5 ms, about three seconds, and not at all when the condition holds
    // from the start.
    for (int i = 0; i < 600 && !done(); ++i) {
        if (engine) engine->RunFrame();
        backend.Update();
        SDL_Delay(5);
    }
    // The state may have changed during the final sleep, so it is read again for the result.
    return done();
}

class SdlMixerBackendTest : public EngineFixture {
protected:
    void SetUp() override {
        // Set before Open, since the driver is picked when audio starts. The environment keeps
        // priority over the dummy driver.
        if (!std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        backend = SdlMixerBackend::Open();
        if (!backend) GTEST_SKIP() << "no audio driver";
    }

    std::unique_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixerBackendTest, PlaysStopsAndHearsTheEndOfAPlayFromTheAudioThread) {
    const auto clip =
        backend->LoadClip(AudioClip::FromSamples("beep", 44100, std::vector<int16_t>(2205, 1000)));
    const auto source = backend->CreateSource();
    ASSERT_NE(source, AudioBackend::kNone);
    backend->SetVolume(source, 0.5f);

    // A loop has no end of its own, so the change to not playing can only come from Stop.
    backend->Play(source, clip, true);
    EXPECT_TRUE(backend->IsPlaying(source));
    backend->Stop(source);
    EXPECT_FALSE(backend->IsPlaying(source));

    backend->Play(source, clip, false);
    EXPECT_TRUE(backend->IsPlaying(source));
    // The one-shot lasts 50 ms (2205 samples at 44100 Hz) and must end without a Stop.
    EXPECT_TRUE(WaitFor([&] { return !backend->IsPlaying(source); }, *backend));
}

TEST_F(SdlMixerBackendTest, OnlyOneMixerAtATimeAndItReopensAfterClosing) {
    EXPECT_EQ(SdlMixerBackend::Open(), nullptr);
    // Open gives null while another backend is open, so the held one is released first.
    backend.reset();
    backend = SdlMixerBackend::Open();
    EXPECT_NE(backend, nullptr);
}

TEST_F(SdlMixerBackendTest, AClipNotYetRenderedIsRenderedOnAWorkerAndThenPlays) {
    auto lazy =
        std::make_shared<AudioClip>("lazy", 44100, 4410, [] { return std::vector<int16_t>(4410, 500); });
    const auto clip = backend->LoadClip(lazy);
    const auto source = backend->CreateSource();
    backend->Play(source, clip, true);
    EXPECT_TRUE(backend->IsPlaying(source));  // waiting for its samples counts as playing
    // Frames have to run during this wait, hence the engine argument.
    EXPECT_TRUE(WaitFor([&] { return lazy->IsRendered(); }, *backend, &engine));
    backend->Update();
    EXPECT_TRUE(backend->IsPlaying(source));
    // The id may still be asked about after the source is destroyed, and then reads as not
    // playing.
    backend->DestroySource(source);
    EXPECT_FALSE(backend->IsPlaying(source));
}

}  // namespace
}  // namespace gf::test
