// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace gf {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// How a sweep moves from its start value to its end value.
enum class SweepCurve { Linear, Exponential, Fast };

// Attack and decay in seconds from the note's start, sustain as a level (0-1) held until the
// note's gate ends, release in seconds after it.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.6f;
    float release = 0.06f;
};

// One note of a sequence, in beats of its voice's tempo. No frequencies is a rest; a hit plays
// the voice's own frequency sweep (drums).
struct SequenceNote {
    float beat = 0.f;
    float beats = 1.f;
    std::vector<float> frequencies;
    bool hit = false;
};

// One oscillator with its envelope, modulation and filter. It plays a single note (frequency,
// start, duration) or a sequence of notes at a tempo.
struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float duty = 0.5f;         // square: share of the period spent high
    uint32_t seed = 1;         // noise
    float frequency = 440.f;   // noise: sample-and-hold rate, 0 = a new value every sample
    float frequencyEnd = 0.f;  // 0 = no sweep
    SweepCurve curve = SweepCurve::Exponential;
    float detuneCents = 0.f;
    float start = 0.f;     // seconds
    float duration = 0.f;  // gate in seconds; 0 = until the sound's end (sequences: of each hit)
    float gain = 1.f;
    Envelope envelope;
    float vibratoRate = 0.f;    // Hz
    float vibratoDepth = 0.f;   // semitones
    float tremoloRate = 0.f;    // Hz
    float tremoloDepth = 0.f;   // 0-1
    float lowpass = 0.f;        // Hz, 0 = off
    float lowpassEnd = 0.f;     // 0 = no sweep
    float highpass = 0.f;       // Hz, 0 = off
    float drive = 0.f;          // soft saturation, 0 = clean
    float bendSemitones = 0.f;  // sequence notes: pitch bend over each note

    std::vector<SequenceNote> notes;  // empty = the single note above
    float sequenceBeats = 0.f;        // the pattern's length in beats
    float tempo = 0.f;                // beats per minute; 0 = the sound's tempo
    float legato = 0.9f;              // share of a note's beats its gate lasts
    bool repeat = false;              // the pattern repeats until the sound's end
};

// A whole sound: layered voices mixed and normalised to `peak`.
struct SoundPreset {
    std::vector<SynthVoice> voices;
    float peak = 0.7f;
    float length = 0.f;  // seconds; 0 = until the last voice has died away
    float tempo = 120.f;
    bool loop = false;
    // Loops: 0 wraps the tails ringing past the end onto the start (sequenced music); more
    // crossfades that many seconds of the continuation into the start (steady hums).
    float crossfade = 0.f;
};

}  // namespace gf
