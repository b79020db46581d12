// SPDX-License-Identifier: MIT
#include "game/audio/AudioManager.h"
#include "support/BoardFixture.h"
#include "support/DiskAudioCapture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace gf::test {
namespace {

// Comes first among the bases, so the scene's audio manager is made on the disk mixer.
struct DiskMixerBackend {
    DiskMixerBackend() { AudioManager::SetDefaultBackend(capture.mixer); }
    ~DiskMixerBackend() { AudioManager::SetDefaultBackend(nullptr); }
    DiskAudioCapture capture;
};

// The game on the real mixer, paced in real time, as the player hears it.
class StackedMergeSoundTest : public DiskMixerBackend, public BoardFixture {
protected:
    void SetUp() override {
        if (!capture.mixer) GTEST_SKIP() << "no disk audio driver";
        audio->sink = [this](SFXClips clip, bool) { asked.insert(clip); };
    }

    // Runs frames no faster than the wall clock until `done` or `seconds` have passed.
    template <class Done>
    void RunInRealTime(double seconds, Done done) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double start = clock->Now();
        while (clock->Now() - start < seconds && !done()) {
            engine.RunFrame();
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
            const double ahead = clock->Now() - start - wall.count();
            if (ahead > 0) SDL_Delay(static_cast<Uint32>(ahead * 1000.0));
        }
    }

    std::set<SFXClips> asked;
};

TEST_F(StackedMergeSoundTest, ATntRocketMergeOverMusicNeverReachesFullScale) {
    // The merge's cross runs through grass and into a TNT, a rocket and a missile.
    Build({
        "B  Y  P  M  G  B  Y",
        "R  G  B  Yg P  R  G",
        "Y  P  R  Gg B  Y  P",
        "Gg Bg H  T  Rg Gg T",
        "P  R  G  Bg Y  P  R",
        "B  Y  P  Rg G  B  Y",
        "R  G  B  V  P  R  G",
    });
    pool->InitializeStacks({}, 0, 0);
    const AudioLibrary& library = audio->audioLibrary();
    RunInRealTime(10.0, [&] {
        return std::all_of(library.sfxClips().begin(), library.sfxClips().end(),
                                                   [](const auto& clip) { return clip->IsRendered(); });
    });

    Swipe({2, 3}, Dir::Right);
    RunInRealTime(3.0, [] { return false; });
    for (const SFXClips clip :
         {SFXClips::MergeRotatingSound, SFXClips::TNTSound, SFXClips::Rocket, SFXClips::GrassSound})
        EXPECT_TRUE(asked.count(clip)) << "the merge stacks " << AudioLibrary::Name(clip);

    engine.DestroyAllObjects();
    AudioManager::SetDefaultBackend(nullptr);
    const std::vector<int16_t> mix = capture.Close();
    ASSERT_GT(mix.size(), 44100u * 2) << "the mixer ran through the merge";
    const auto atFullScale =
        std::count_if(mix.begin(), mix.end(), [](int16_t s) { return s >= 32767 || s <= -32767; });
    EXPECT_EQ(atFullScale, 0) << "peak " << DiskAudioCapture::PeakOf(mix);
    EXPECT_GT(DiskAudioCapture::PeakOf(mix), 0.5f) << "still loud";
}

}  // namespace
}  // namespace gf::test
