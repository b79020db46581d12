// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/SoundPreset.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gf {

// Renders sound presets to mono 16-bit PCM. Pure and deterministic: the same preset gives the same
// samples on every call and every thread.
class Synth {
public:
    static constexpr int kSampleRate = 44100;

    // The number of frames Render will return, without rendering.
    static size_t FrameCount(const SoundPreset& preset, int sampleRate = kSampleRate);
    static std::vector<int16_t> Render(const SoundPreset& preset, int sampleRate = kSampleRate);

    // "A4" is 440 Hz; sharps with '#', flats with 'b' ("C#5", "Bb3"); nullopt when not a note name.
    static std::optional<float> NoteFrequency(std::string_view name);
};

}  // namespace gf
