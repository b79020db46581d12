// SPDX-License-Identifier: MIT
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/resources/Resources.h"
#include "game/audio/AudioLibrary.h"
#include "game/audio/AudioManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace gf::test {
namespace {

// Loads the game's sound library from its JSON presets and checks the 16-bit samples it produces:
// loud enough, within length limits, different from each other and the same on another thread.
// Loudness is the root mean square with 32768 scaled to 1; an empty clip counts as 0, so silence
// is exactly 0. The last test feeds in broken presets and follows the result through the log, the
// library's error list, the samples and finally playback.
double Rms(const std::vector<int16_t>& pcm) {
    double sum = 0.0;
    for (int16_t s : pcm) sum += static_cast<double>(s) * s;
    return pcm.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(pcm.size())) / 32768.0;
}

// Only lines at error level count, so a warning with the same text does not satisfy the test.
bool ErrorMentions(const LogCapture& log, const std::string& fragment) {
    for (const LogCapture::Line& line : log.lines()) {
        if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// These clips get the tighter length limit, 2.0 seconds instead of 2.5.
bool Loopable(SFXClips clip) {
    return clip == SFXClips::MergeRotatingSound || clip == SFXClips::ProgressBarIncreaseSound ||
           clip == SFXClips::LightBallPoweringEffect;
}

TEST(AudioLibraryTest, EveryClipIsThereInOrderAudibleAndShort) {
    LogCapture log;
    const auto library = AudioLibrary::Load(AudioLibrary::kSfxPresets, AudioLibrary::kMusicPresets);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(library->errors().empty()) << library->errors().front();
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    ASSERT_EQ(library->sfxClips().size(), AudioLibrary::kSfxCount);
    for (size_t i = 0; i < AudioLibrary::kSfxCount; ++i) {
        // The cast needs the enum to run from 0 without gaps, in the order of the library's list;
        // the name comparison below catches a clip out of place.
        const auto clip = static_cast<SFXClips>(i);
        const AudioClip& c = *library->Clip(clip);
        EXPECT_EQ(c.name(), AudioLibrary::Name(clip));
        EXPECT_GT(Rms(c.Samples()), 0.03) << c.name();
        EXPECT_GE(c.duration(), 0.03) << c.name();
        EXPECT_LE(c.duration(), Loopable(clip) ? 2.0 : 2.5) << c.name();
    }
    const AudioClip& music = *library->Clip(MusicClips::BackgroundMusic);
    EXPECT_EQ(music.name(), "BackgroundMusic");
    EXPECT_GT(Rms(music.Samples()), 0.05);
    EXPECT_GE(music.duration(), 10.0);
    EXPECT_LE(music.duration(), 40.0);
}

TEST(AudioLibraryTest, EveryClipSoundsDifferent) {
    const auto library = AudioLibrary::BuiltIn();
    // A copy, so that the music can be appended and take part in the same pairwise comparison.
    std::vector<std::shared_ptr<const AudioClip>> clips = library->sfxClips();
    clips.push_back(library->Clip(MusicClips::BackgroundMusic));
    for (size_t a = 0; a < clips.size(); ++a) {
        for (size_t b = a + 1; b < clips.size(); ++b) {
            EXPECT_NE(clips[a]->Samples(), clips[b]->Samples())
                << clips[a]->name() << " = " << clips[b]->name();
        }
    }
}

TEST(AudioLibraryTest, SynthesisGivesTheSameBytesOnAnotherThreadAndLoad) {
    const auto built = AudioLibrary::BuiltIn();
    const auto again = AudioLibrary::Load(AudioLibrary::kSfxPresets, AudioLibrary::kMusicPresets);
    // The worker asks for the second library's samples before the main thread does, while the
    // first library is read on the main thread.
    std::thread worker([&] {
        for (const auto& clip : again->sfxClips()) clip->Samples();
        again->Clip(MusicClips::BackgroundMusic)->Samples();
    });
    // The comparison has to wait for the join, otherwise both threads could be working on the same
    // clips.
    worker.join();
    for (size_t i = 0; i < AudioLibrary::kSfxCount; ++i) {
        const auto clip = static_cast<SFXClips>(i);
        EXPECT_EQ(built->Clip(clip)->Samples(), again->Clip(clip)->Samples()) << AudioLibrary::Name(clip);
        // Holds for mono sound, where one frame is one sample.
        EXPECT_EQ(built->Clip(clip)->frameCount(), built->Clip(clip)->Samples().size());
    }
    EXPECT_EQ(built->Clip(MusicClips::BackgroundMusic)->Samples(),
              again->Clip(MusicClips::BackgroundMusic)->Samples());
}

// The engine fixture is needed because the test also creates game objects and runs a frame.
class AudioLibraryErrorTest : public EngineFixture {};

TEST_F(AudioLibraryErrorTest, ABadPresetIsALoggedErrorNamingFileAndClipAndThatClipIsSilent) {
    const std::string music = *Resources::LoadText(AudioLibrary::kMusicPresets);
    // The broken variants start as copies of the real presets and differ in a single place, so an
    // error can come only from that change.
    nlohmann::json sfx = nlohmann::json::parse(*Resources::LoadText(AudioLibrary::kSfxPresets));
    nlohmann::json missingTnt = sfx;
    missingTnt.erase("TNTSound");
    nlohmann::json badTnt = sfx;
    badTnt["TNTSound"]["voices"][0]["wave"] = "boom";

    struct Case {
        // No value stands for a file that could not be found, which differs from a file with bad
        // text.
        std::optional<std::string> sfxText;
        std::string message;
        bool onlyTnt;  // false: every effect of the file is silent
    };
    // Messages are matched as fragments, so the last one can stop after the first allowed wave
    // name. A fault in the file as a whole silences all effects; a fault in one preset silences
    // only its own clip.
    const std::vector<Case> cases = {
        {std::nullopt, "bad/sfx.json: file not found; clip TNTSound is silent", false},
        {"{\"TNTSound\": ", "bad/sfx.json: not valid JSON; clip TNTSound is silent", false},
        {"[1, 2]", "bad/sfx.json: expected an object of clip presets", false},
        {missingTnt.dump(), "bad/sfx.json: no preset for clip TNTSound; the clip is silent", true},
        {badTnt.dump(), "bad/sfx.json: TNTSound.voices[0].wave: expected one of sine", true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The music text is intact, so the errors counted below come from the effects alone.
        const auto library = AudioLibrary::FromTexts("bad/sfx.json", c.sfxText, "music.json", music);
        EXPECT_TRUE(ErrorMentions(log, c.message)) << c.message;
        // A failed clip keeps its place in the list, so looking it up by enum value still works.
        ASSERT_EQ(library->sfxClips().size(), AudioLibrary::kSfxCount);
        EXPECT_EQ(Rms(library->Clip(SFXClips::TNTSound)->Samples()), 0.0) << c.message;
        // The button sound stands for the other effects: it must be audible exactly when the fault
        // is limited to the TNT clip.
        EXPECT_EQ(Rms(library->Clip(SFXClips::UIButtonSound)->Samples()) > 0.0, c.onlyTnt) << c.message;
        // Errors are counted per silent clip, so a bad file gives as many as there are effects.
        EXPECT_EQ(library->errors().size(), c.onlyTnt ? 1u : AudioLibrary::kSfxCount) << c.message;

        // The game goes on: the silent clip plays like any other.
        AudioManager::Setup setup;
        setup.backend = std::make_shared<NullAudioBackend>();
        setup.audioLibrary = library;
        auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>(setup);
        EXPECT_NE(audio->PlaySFX(SFXClips::TNTSound), nullptr);
        engine.RunFrame();
        // Clears this case's AudioManager before the next case creates its own.
        engine.DestroyAllObjects();
    }
}

}  // namespace
}  // namespace gf::test
