// SPDX-License-Identifier: MIT
#include "engine/audio/SoundPresetReader.h"
#include "engine/audio/Synth.h"
#include "engine/json/JsonError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace gf::test {
namespace {

SoundPreset Preset(const std::string& json) {
    return SoundPresetReader::Read(nlohmann::json::parse(json), "test.json", "Clip");
}

// Counts sign changes between neighbours inside [from, to). Zero counts as positive, so 5, -3, 0,
// 2 gives two crossings: into -3 and out of it. The first pair starts at from, so nothing before
// the range is read.
int ZeroCrossings(const std::vector<int16_t>& pcm, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) crossings += (pcm[i - 1] < 0) != (pcm[i] < 0);
    return crossings;
}

// Sums the squares in double, because one squared sample can reach about a billion and a few of
// them would overflow an int. The result is exactly 0.0 only when each sample in the range is
// zero, which the loop test relies on.
double Energy(const std::vector<int16_t>& pcm, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
    return sum;
}

TEST(SynthTest, NoteNamesGiveEqualTemperedFrequencies) {
    // Each semitone is a factor of the twelfth root of two from A4. C4 lies nine semitones below,
    // so 440 * 2^(-9/12) = 261.63, and A-1 lies five octaves below, so 440 / 32 = 13.75.
    const std::vector<std::pair<std::string, float>> notes = {
        {"A4", 440.f}, {"C4", 261.63f}, {"C#5", 554.37f}, {"Bb3", 233.08f}, {"G2", 98.f}, {"A-1", 13.75f}};
    for (const auto& [name, frequency] : notes) {
        // Stops the test on an empty result, which the next line would otherwise dereference.
        ASSERT_TRUE(Synth::NoteFrequency(name).has_value()) << name;
        EXPECT_NEAR(*Synth::NoteFrequency(name), frequency, 0.01f) << name;
    }
    // Covers an empty name, an unknown letter, a missing octave, a bad accidental, lower case,
    // trailing text and an octave out of range.
    for (std::string bad : {"", "H4", "C", "C#", "Cx4", "a4", "C4.5", "C99"}) {
        EXPECT_FALSE(Synth::NoteFrequency(bad).has_value()) << bad;
    }
}

TEST(SynthTest, FrameCountIsKnownBeforeRenderingAndMatchesIt) {
    // The expected seconds follow from the presets. The late voice ends at 0.3 + 0.1 + 0.1 = 0.5;
    // four beats at 240 bpm take 1 s and the release adds 0.2; two bars at 120 bpm are eight beats
    // of 0.5 s. The crossfade adds nothing to the fixed 0.8 s.
    const std::vector<std::pair<std::string, double>> presets = {
        // single note: gate plus release
        {R"({"voices": [{"wave": "sine", "duration": 0.1, "envelope": {"release": 0.05}}]})", 0.15},
        // a late voice sets the end
        {R"({"voices": [{"wave": "sine", "duration": 0.1, "envelope": {"release": 0.1}},
                        {"wave": "noise", "start": 0.3, "duration": 0.1, "envelope": {"release": 0.1}}]})",
         0.5},
        // a sequence of 4 beats at 240 bpm, the last note's release after it
        {R"({"tempo": 240, "voices": [{"wave": "square", "sequence": "C5:1 r:1 E5:2", "legato": 1,
                                       "envelope": {"release": 0.2}}]})",
         1.2},
        // fixed length, looping with a crossfade, and bars of music
        {R"({"length": 0.8, "loop": true, "crossfade": 0.1, "voices": [{"wave": "saw", "frequency": 110}]})",
         0.8},
        {R"({"tempo": 120, "bars": 2, "loop": true,
             "voices": [{"wave": "sine", "sequence": "C4:1", "repeat": true}]})",
         4.0},
    };
    for (const auto& [json, seconds] : presets) {
        const SoundPreset preset = Preset(json);
        const size_t frames = Synth::FrameCount(preset);
        // The length in seconds may be off by a rounding to whole frames, but the rendered size
        // must equal the predicted count exactly.
        EXPECT_NEAR(static_cast<double>(frames) / Synth::kSampleRate, seconds, 1e-3) << json;
        EXPECT_EQ(Synth::Render(preset).size(), frames) << json;
    }
}

TEST(SynthTest, RenderingIsDeterministicAndTheNoiseSeedMatters) {
    const std::string noise =
        R"({"voices": [{"wave": "noise", "seed": 3, "duration": 0.2, "lowpass": 3000, "lowpassEnd": 300},
                       {"wave": "triangle", "frequency": 300, "frequencyEnd": 900, "duration": 0.2,
                        "vibrato": {"rate": 7, "depth": 1}, "tremolo": {"rate": 9, "depth": 0.5}}]})";
    const std::vector<int16_t> first = Synth::Render(Preset(noise));
    EXPECT_EQ(Synth::Render(Preset(noise)), first);
    std::string reseeded = noise;
    // The 9 is the length of the replaced text, quotes included. Nothing but the seed changes, so
    // a different result can only come from the noise voice.
    reseeded.replace(reseeded.find("\"seed\": 3"), 9, "\"seed\": 4");
    EXPECT_NE(Synth::Render(Preset(reseeded)), first);
}

TEST(SynthTest, ToneHasItsFrequencyAndSweepsMoveIt) {
    // One second at 441 Hz crosses zero twice per period.
    const auto steady = Synth::Render(Preset(R"({"voices": [{"wave": "sine", "frequency": 441, "duration": 1,
        "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})"));
    // The flat envelope keeps the tone sounding from end to end, so 441 periods give 882
    // crossings; the margin of 3 covers the edges.
    EXPECT_NEAR(ZeroCrossings(steady, 0, steady.size()), 882, 3);

    const auto rising = Synth::Render(Preset(R"({"voices": [{"wave": "square", "frequency": 200,
        "frequencyEnd": 2000, "duration": 1,
        "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})"));
    const size_t half = rising.size() / 2;
    // Even a sweep that rises evenly in Hz averages 650 in the first half and 1550 in the second,
    // a ratio of about 2.4, so a factor of two leaves some room.
    EXPECT_GT(ZeroCrossings(rising, half, rising.size()), 2 * ZeroCrossings(rising, 0, half));
}

TEST(SynthTest, OutputIsNormalisedToThePeakAndTheEnvelopeFadesInAndOut) {
    const auto pcm = Synth::Render(Preset(R"({"peak": 0.5, "voices": [{"wave": "saw", "frequency": 220,
        "duration": 0.2, "gain": 3, "envelope": {"attack": 0.02, "release": 0.1}}]})"));
    int peak = 0;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The voice's gain of 3 must not show: the loudest sample is set by the preset's peak, 0.5 *
    // 32767 = 16383.5.
    EXPECT_NEAR(peak, 0.5 * 32767, 1);
    // 200 is little more than one percent of that peak, so both ends have to be close to silence.
    EXPECT_LT(std::abs(pcm.front()), 200);
    EXPECT_LT(std::abs(pcm.back()), 200);
}

TEST(SynthTest, LoopsJoinWithoutAJump) {
    // A crossfaded hum: the step from the last sample to the first is like any other step.
    const auto hum = Synth::Render(Preset(R"({"length": 0.5, "loop": true, "crossfade": 0.05,
        "voices": [{"wave": "sine", "frequency": 97,
                    "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})"));
    // Half a second holds 48.5 periods of 97 Hz, so the loop does not end on a whole period. The
    // largest step within the hum sets the limit for the step across the join.
    int largestStep = 0;
    for (size_t i = 1; i < hum.size(); ++i)
        largestStep = std::max(largestStep, std::abs(hum[i] - hum[i - 1]));
    EXPECT_LE(std::abs(hum.front() - hum.back()), largestStep + 1);

    // Music: a note ringing past the end of the loop goes on at its start.
    const auto wrapped = Synth::Render(Preset(R"({"length": 1, "loop": true, "voices": [{"wave": "sine",
        "frequency": 440, "start": 0.9, "duration": 0.08, "envelope": {"release": 0.3}}]})"));
    // The note's gate ends at 0.98 s and its release at 1.28 s, so 0.28 s of it wraps round to the
    // start. The first tenth must therefore sound, while 0.3 s to 0.8 s must stay fully silent.
    const size_t tenth = Synth::kSampleRate / 10;
    EXPECT_GT(Energy(wrapped, 0, tenth), 0.0);
    EXPECT_EQ(Energy(wrapped, 3 * tenth, 8 * tenth), 0.0);
}

TEST(SynthTest, RepeatedPatternsFillTheSound) {
    const auto pcm = Synth::Render(Preset(R"({"tempo": 120, "length": 2, "voices": [{"wave": "sine",
        "frequency": 300, "duration": 0.1, "sequence": "x:1", "repeat": true}]})"));
    const size_t beat = Synth::kSampleRate / 2;
    // Two seconds at 120 bpm are four beats of half a second. This has to hold before the
    // iterators below are formed, as they would otherwise run past the end.
    ASSERT_EQ(pcm.size(), 4 * beat);
    const std::vector<int16_t> firstBeat(pcm.begin(), pcm.begin() + beat);
    const std::vector<int16_t> lastBeat(pcm.begin() + 3 * beat, pcm.end());
    EXPECT_EQ(firstBeat, lastBeat);
    // Two silent beats would also be equal, so this rules out an empty pattern.
    EXPECT_GT(Energy(pcm, 0, beat), 0.0);
}

TEST(SynthTest, BadPresetsNameTheFieldAndWhatWasExpected) {
    // Each message is matched as a part of the full text, so wording around it may change freely.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"voices": [{"wave": "sine", "duration": 1, "envelope": {"atack": 0.1}}]})",
         "Clip.voices[0].envelope.atack: unknown field"},
        {R"({"voices": [{"wave": "sqare", "duration": 1}]})", "Clip.voices[0].wave: expected one of sine"},
        {R"({"voices": [{"duration": 1}]})", "Clip.voices[0].wave: missing"},
        {R"({"voices": [{"wave": "sine", "sequence": "C4:1 H4:1"}]})",
         "\"H4\" in \"H4:1\" is not a note name"},
        {R"({"voices": [{"wave": "sine", "sequence": "C4:0"}]})", "bad beat count in \"C4:0\""},
        {R"({"voices": [{"wave": "sine", "frequency": -5, "duration": 1}]})",
         "Clip.voices[0].frequency: expected a number from 0 to 20000, got -5"},
        {R"({"voices": [{"wave": "sine", "duration": "long"}]})",
         "Clip.voices[0].duration: expected a number"},
        {R"({"voices": []})", "Clip.voices: expected a non-empty array"},
        {R"({"voices": [{"wave": "sine"}]})",
         "Clip.voices[0].duration: missing, and the sound has no length"},
        {R"({"loop": true, "voices": [{"wave": "sine", "duration": 1}]})", "Clip.loop: a loop needs"},
        {R"({"bars": 2, "length": 3, "voices": [{"wave": "sine", "duration": 1}]})",
         "give either bars or length"},
        {R"("sine")", "Clip: expected an object"},
    };
    for (const auto& [json, message] : cases) {
        try {
            Preset(json);
            // Reached only if the preset was accepted. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << json;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.file(), "test.json");
            EXPECT_THAT(e.what(), ::testing::HasSubstr(message)) << json;
        }
    }
}

}  // namespace
}  // namespace gf::test
