// SPDX-License-Identifier: MIT
#include "engine/audio/NullAudioBackend.h"
#include "engine/resources/Paths.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventManager.h"
#include "game/meta/SaveManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace gf::test {
namespace {

// Runs AudioManager on a null backend that records plays, so the tests judge sound by the recorded
// clip names and the SoundSource pointers handed back. A test that depends on saved settings calls
// StartSave first and StartAudio second, because the manager decides about its music as it starts.
// RunSeconds then moves engine time on, which is what ends one-shot clips. The fixture's event bus
// carries the music toggle from the save store to the manager, and a few tests destroy it to check
// start-up without it.
class AudioManagerTest : public EngineFixture {
protected:
    // The bus is made before any manager, so managers normally find it when they start; tests
    // about a late or absent bus call DestroyAllObjects first.
    AudioManagerTest() {
        managers = GameObject::Create("managers");
        bus = managers->AddComponent<EventManager>();
    }

    ~AudioManagerTest() override {
        // Only StartSave fills dataDir, so tests without a save store leave the global path alone.
        // The path is reset before the directory goes, and the error_code overload keeps a failed
        // removal from throwing out of the destructor.
        if (!dataDir.empty()) {
            Paths::SetDataDirectory("");
            std::error_code ignored;
            std::filesystem::remove_all(dataDir, ignored);
        }
    }

    AudioManager* StartAudio(int initialSfxCount = 5) {
        // Recording has to be on before the component is added, since the background music starts
        // during AddComponent and would otherwise be missing from plays().
        backend->recordPlays = true;
        AudioManager::Setup setup;
        setup.backend = backend;
        setup.initialSfxCount = initialSfxCount;
        // Each call overwrites audio, so a test that starts two managers must keep the first
        // pointer itself.
        audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>(setup);
        return audio;
    }

    // A save store on a fresh data directory, with the given settings.
    SaveManager* StartSave(bool musicOn, bool sfxOn) {
        // mkdtemp replaces the six X characters in place, hence the writable string; each test
        // gets a directory of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "gf-audio-XXXXXX").string();
        dataDir = mkdtemp(pattern.data());
        Paths::SetDataDirectory(dataDir);
        SaveManager* save = GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        // These go straight into the user data, before a manager exists, so StartAudio begins from
        // them.
        save->userData().isMusicOn = musicOn;
        save->userData().isSfxOn = sfxOn;
        return save;
    }

    size_t PlaysOf(const std::string& clip) const {
        size_t count = 0;
        // The comparison adds 0 or 1. Plays stay counted after the clip has ended, so the result
        // is the number of starts, not of clips sounding now.
        for (const auto& play : backend->plays()) count += play.clip == clip;
        return count;
    }

    // Shared with the manager through Setup. Replacing it gives a test an empty play record.
    std::shared_ptr<NullAudioBackend> backend = std::make_shared<NullAudioBackend>();
    GameObject* managers = nullptr;
    EventManager* bus = nullptr;
    AudioManager* audio = nullptr;
    std::string dataDir;
};

TEST_F(AudioManagerTest, StartsWithItsEffectPoolAndTheBackgroundMusicLooping) {
    StartAudio();
    EXPECT_EQ(audio->sfxSources().size(), 5u);
    // The five pooled sources are silent at this point, so the music is the single recorded play.
    ASSERT_EQ(backend->plays().size(), 1u);
    EXPECT_EQ(backend->plays()[0].clip, "BackgroundMusic");
    EXPECT_TRUE(backend->plays()[0].loop);
    RunSeconds(60);  // longer than the loop
    EXPECT_TRUE(audio->musicSource()->isPlaying());
}

// Each case requests its effects without running a frame in between, so they all overlap.
TEST_F(AudioManagerTest, ThePoolGrowsOnlyForDifferentEffectsSoundingAtOnce) {
    struct Case {
        int initialSfxCount;
        std::vector<SFXClips> atOnce;
        // Distinct sources handed out for atOnce; a repeated effect shares one.
        size_t sourcesUsed;
        // Size of the pool afterwards, which is initialSfxCount unless more different effects
        // overlapped.
        size_t poolSize;
    };
    // In the last row the pool starts with 2: SwapForward and MatchSound take both, the second
    // SwapForward gets the source already playing it, and Rocket finds none free, so a third is
    // made. That gives 3 used and a pool of 3.
    const std::vector<Case> cases = {
        {5,
         {SFXClips::MatchItemExplodeSound, SFXClips::MatchItemExplodeSound, SFXClips::MatchItemExplodeSound},
         1,
         5},
        {5, {SFXClips::SwapForward, SFXClips::MatchSound}, 2, 5},
        {5,
         {SFXClips::SwapForward, SFXClips::MatchSound, SFXClips::Rocket, SFXClips::TNTSound,
          SFXClips::RaySound},
         5,
         5},
        {5,
         {SFXClips::SwapForward, SFXClips::MatchSound, SFXClips::Rocket, SFXClips::TNTSound,
          SFXClips::RaySound, SFXClips::MailBoxSound},
         6,
         6},
        {2, {SFXClips::SwapForward, SFXClips::MatchSound, SFXClips::SwapForward, SFXClips::Rocket}, 3, 3},
    };
    for (const Case& c : cases) {
        // The previous case's manager must be gone first, because a second manager beside a living
        // one removes itself.
        engine.DestroyAllObjects();
        backend = std::make_shared<NullAudioBackend>();
        StartAudio(c.initialSfxCount);
        std::set<SoundSource*> used;
        for (SFXClips clip : c.atOnce) used.insert(audio->PlaySFX(clip));
        EXPECT_EQ(used.size(), c.sourcesUsed);
        EXPECT_EQ(audio->sfxSources().size(), c.poolSize);
        // A null would sit in the set as one more "source" and could hide a refused request in the
        // count above.
        EXPECT_EQ(used.count(nullptr), 0u);

        // Once they are over the same pool serves them again: it never shrinks nor grows for them.
        RunSeconds(5);
        for (SFXClips clip : c.atOnce) audio->PlaySFX(clip);
        EXPECT_EQ(audio->sfxSources().size(), c.poolSize);
    }
}

TEST_F(AudioManagerTest, AnEffectStillSoundingIsNotStartedAgain) {
    StartAudio();
    SoundSource* first = audio->PlaySFX(SFXClips::MatchItemExplodeSound);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(audio->PlaySFX(SFXClips::MatchItemExplodeSound), first);
    EXPECT_EQ(PlaysOf("MatchItemExplodeSound"), 1u);

    // The length comes from the clip itself, so retuning the sound does not break the test; the
    // extra 0.05 s puts the check just past its end.
    const double duration = audio->audioLibrary().Clip(SFXClips::MatchItemExplodeSound)->duration();
    RunSeconds(duration + 0.05);
    EXPECT_FALSE(first->isPlaying());
    audio->PlaySFX(SFXClips::MatchItemExplodeSound);
    EXPECT_EQ(PlaysOf("MatchItemExplodeSound"), 2u);
}

TEST_F(AudioManagerTest, ALoopingEffectIsKeptByItsCallerUntilItStopsIt) {
    StartAudio();
    SoundSource* loop = audio->PlaySFX(SFXClips::MergeRotatingSound, true);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop());
    RunSeconds(10);
    EXPECT_TRUE(loop->isPlaying());
    // A second looping request while it sounds receives the same source.
    EXPECT_EQ(audio->PlaySFX(SFXClips::MergeRotatingSound, true), loop);
    EXPECT_EQ(PlaysOf("MergeRotatingSound"), 1u);
    // Other effects meanwhile never take its source.
    EXPECT_NE(audio->PlaySFX(SFXClips::UIButtonSound), loop);

    loop->Stop();
    EXPECT_FALSE(loop->isPlaying());
    // The same clip as a one-shot must not inherit the loop flag, whichever source it gets.
    SoundSource* oneShot = audio->PlaySFX(SFXClips::MergeRotatingSound);
    EXPECT_FALSE(oneShot->loop());
    EXPECT_EQ(PlaysOf("MergeRotatingSound"), 2u);
    RunSeconds(10);
    EXPECT_FALSE(oneShot->isPlaying());
}

TEST_F(AudioManagerTest, WithEffectsOffNothingPlaysAndTheListenerStillHearsTheRequest) {
    StartSave(true, false);
    StartAudio();
    std::vector<SFXClips> asked;
    // The sink is told of each request even though PlaySFX returns null for it.
    audio->sink = [&](SFXClips clip, bool) { asked.push_back(clip); };
    EXPECT_EQ(audio->PlaySFX(SFXClips::TNTSound), nullptr);
    EXPECT_EQ(audio->PlaySFX(SFXClips::LightBallPoweringEffect, true), nullptr);
    EXPECT_EQ(PlaysOf("TNTSound") + PlaysOf("LightBallPoweringEffect"), 0u);
    EXPECT_EQ(asked, (std::vector<SFXClips>{SFXClips::TNTSound, SFXClips::LightBallPoweringEffect}));
    EXPECT_TRUE(audio->musicSource()->isPlaying());
}

TEST_F(AudioManagerTest, MusicFollowsItsToggleWhileTheManagerIsActive) {
    SaveManager* save = StartSave(true, true);
    StartAudio();
    RunSeconds(3);
    save->SetMusic(false);
    EXPECT_FALSE(audio->musicSource()->isPlaying());

    save->SetMusic(true);
    EXPECT_TRUE(audio->musicSource()->isPlaying());
    // One play from the start and one from switching back on.
    EXPECT_EQ(PlaysOf("BackgroundMusic"), 2u);  // started again from its beginning

    // While disabled the manager does not react to the toggle, so the music plays on although the
    // setting is now off.
    audio->SetEnabled(false);
    save->SetMusic(false);
    EXPECT_TRUE(audio->musicSource()->isPlaying());
    audio->SetEnabled(true);
    save->SetMusic(true);  // on while already on: restarts
    EXPECT_EQ(PlaysOf("BackgroundMusic"), 3u);
}

TEST_F(AudioManagerTest, ABusMadeAfterTheManagerInTheSameSceneStillBringsTheToggle) {
    // Removes the fixture's bus, so the manager starts with none to listen to.
    engine.DestroyAllObjects();
    SaveManager* save = StartSave(true, true);
    StartAudio();
    GameObject::Create("bus")->AddComponent<EventManager>();
    // The toggle comes a frame after the bus is made; the manager must be listening to it by then.
    engine.RunFrame();
    save->SetMusic(false);
    EXPECT_FALSE(audio->musicSource()->isPlaying());
}

TEST_F(AudioManagerTest, WithMusicOffNoMusicStartsAndEffectsStillPlay) {
    StartSave(false, true);
    StartAudio();
    EXPECT_FALSE(audio->musicSource()->isPlaying());
    // An explicit request is held back by the setting too, not just the automatic start.
    audio->PlayMusic(MusicClips::BackgroundMusic);
    EXPECT_EQ(PlaysOf("BackgroundMusic"), 0u);
    EXPECT_NE(audio->PlaySFX(SFXClips::UIButtonSound), nullptr);
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfWithoutTakingSources) {
    AudioManager* first = StartAudio();
    // Counted before the second manager exists, so any source it took would show as a difference.
    const size_t sources = backend->sourceCount();
    StartAudio();
    // Gives the duplicate a frame to remove itself.
    engine.RunFrame();
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(backend->sourceCount(), sources);
    EXPECT_EQ(PlaysOf("BackgroundMusic"), 1u);
}

TEST_F(AudioManagerTest, WorksWithoutABusOrTheAppsBackend) {
    engine.DestroyAllObjects();
    // With no Setup given, the manager falls back on a backend named "null" and still hands out
    // sources.
    AudioManager* silent = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    EXPECT_STREQ(silent->backend().name(), "null");
    EXPECT_NE(silent->PlaySFX(SFXClips::StoneBreakingSound), nullptr);
    // Teardown without a bus is part of the check, and the frame lets it run.
    GameObject::Destroy(silent->gameObject());
    engine.RunFrame();
}

}  // namespace
}  // namespace gf::test
