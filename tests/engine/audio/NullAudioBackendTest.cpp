// SPDX-License-Identifier: MIT
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundSource.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

// Drives a backend that plays nothing aloud and ends plays by engine time, through a SoundSource
// on a game object. The constructor switches on the recording of plays, loads a half-second silent
// clip and attaches one source. Tests then start plays, move the engine's clock with RunSeconds
// and read the outcome from the source and from the backend's list.
class NullAudioBackendTest : public EngineFixture {
protected:
    NullAudioBackendTest() {
        backend = std::make_shared<NullAudioBackend>();
        backend->recordPlays = true;
        halfSecond = backend->LoadClip(AudioClip::Silence("half", 44100, 0.5));
        source = GameObject::Create("source")->AddComponent<SoundSource>(backend);
    }

    std::shared_ptr<NullAudioBackend> backend;
    AudioBackend::ClipId halfSecond = AudioBackend::kNone;
    SoundSource* source = nullptr;
};

TEST_F(NullAudioBackendTest, OneShotPlaysForTheClipsDurationOnTheEngineClock) {
    source->PlayOneShot(halfSecond);
    EXPECT_TRUE(source->isPlaying());
    RunSeconds(0.45);
    EXPECT_TRUE(source->isPlaying());
    // The checks fall at 0.45 s and 0.55 s, either side of the clip's 0.5 s, so rounding to whole
    // frames cannot decide them.
    RunSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullAudioBackendTest, LoopPlaysUntilStoppedAndAPlayRestartsTheClock) {
    source->SetClip(halfSecond);
    source->SetLoop(true);
    source->Play();
    RunSeconds(10);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->SetLoop(false);
    source->Play();
    RunSeconds(0.4);
    source->Play();  // from the start again
    RunSeconds(0.4);
    // Counted from the first Play this is 0.8 s, past the clip's end; only the restart, 0.4 s ago,
    // keeps it playing.
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(backend->plays().size(), 3u);
    EXPECT_TRUE(backend->plays()[0].loop);
    EXPECT_FALSE(backend->plays()[2].loop);
    EXPECT_EQ(backend->plays()[2].clip, "half");
}

TEST_F(NullAudioBackendTest, SourcesAreIndependentAndGoWithTheirObject) {
    auto* other = GameObject::Create("other")->AddComponent<SoundSource>(backend, 0.3f);
    EXPECT_FLOAT_EQ(backend->Volume(other->id()), 0.3f);
    source->PlayOneShot(halfSecond);
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(backend->sourceCount(), 2u);
    GameObject::Destroy(source->gameObject());
    // Destroy is deferred, so the backend still holds the source until a frame has run.
    engine.RunFrame();
    EXPECT_EQ(backend->sourceCount(), 1u);
    other->Play();  // no clip assigned: nothing
    EXPECT_FALSE(other->isPlaying());
}

}  // namespace
}  // namespace gf::test
