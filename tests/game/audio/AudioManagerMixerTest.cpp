// SPDX-License-Identifier: MIT
#include "engine/audio/SdlAudioBackend.h"
#include "game/audio/AudioManager.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace gf::test {
namespace {

// The manager on the real mixer (SDL's dummy driver under ctest): clips are rendered on the job
// workers after start and then play.
class AudioManagerMixerTest : public EngineFixture {
protected:
    void SetUp() override {
        if (!std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        mixer = SdlAudioBackend::Open();
        if (!mixer) GTEST_SKIP() << "no audio driver";
    }

    void TearDown() override {
        engine.DestroyAllObjects();
        mixer.reset();
    }

    // Runs frames (sleeping a little in real time) until every clip has been rendered.
    bool RunUntilRendered(const AudioLibrary& library) {
        auto all = [&] {
            for (const auto& clip : library.sfxClips()) {
                if (!clip->IsRendered()) return false;
            }
            return library.Clip(MusicClips::BackgroundMusic)->IsRendered();
        };
        for (int i = 0; i < 3000 && !all(); ++i) {
            engine.RunFrame();
            SDL_Delay(2);
        }
        engine.RunFrame();
        return all();
    }

    std::shared_ptr<SdlAudioBackend> mixer;
};

TEST_F(AudioManagerMixerTest, MusicAndEffectsPlayOnceTheWorkersHaveRenderedThem) {
    AudioManager::Setup setup;
    setup.backend = mixer;
    auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>(setup);
    EXPECT_TRUE(audio->musicSource()->isPlaying());  // waiting for its samples counts as playing
    ASSERT_TRUE(RunUntilRendered(audio->audioLibrary()));
    EXPECT_TRUE(audio->musicSource()->isPlaying());

    EXPECT_NE(audio->PlaySFX(SFXClips::UIButtonSound), nullptr);
    // A loop, unlike a short click, is still sounding whatever the machine's speed.
    SoundSource* hum = audio->PlaySFX(SFXClips::LightBallPoweringEffect, true);
    ASSERT_NE(hum, nullptr);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_EQ(audio->PlaySFX(SFXClips::LightBallPoweringEffect, true), hum);
    hum->Stop();
    EXPECT_FALSE(hum->isPlaying());
}

}  // namespace
}  // namespace gf::test
