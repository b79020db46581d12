// SPDX-License-Identifier: MIT
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gf {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One sounding note of a voice, in seconds.
struct Span {
    // Onset counts from the sound's start and gate from the onset; the voice's release follows the
    // gate. An `f1` of 0 means the pitch stays at `f0`.
    double onset;
    double gate;
    double f0;
    double f1;
    uint32_t seed;
};

double Beat(const SynthVoice& voice, const SoundPreset& preset) {
    const double tempo = voice.tempo > 0.f ? voice.tempo : preset.tempo;
    // At 120 beats per minute a beat is 0.5 s. The floor of 1 keeps a zero tempo from dividing by
    // zero.
    return 60.0 / std::max(1.0, tempo);
}

// The sound's own length in seconds when the preset fixes it, else 0.
double FixedLength(const SoundPreset& preset) { return std::max(0.f, preset.length); }

// Seconds a voice with no duration holds its gate open for.
double FillGate(const SynthVoice& voice, const SoundPreset& preset) {
    const double length = FixedLength(preset);
    double until = length;
    // A crossfaded loop needs the note still held beyond the end, as that continuation is blended
    // into the start. A sound that doesn't loop closes the gate early so the release fits: length
    // 2, start 0.5 and release 0.06 give a gate of 1.44 s.
    if (preset.loop && preset.crossfade > 0.f) until += preset.crossfade;
    if (!preset.loop) until -= voice.envelope.release;
    return std::max(0.0, until - voice.start);
}

std::vector<Span> Spans(const SynthVoice& voice, const SoundPreset& preset) {
    std::vector<Span> spans;
    if (voice.notes.empty()) {
        const double gate = voice.duration > 0.f ? voice.duration : FillGate(voice, preset);
        spans.push_back({voice.start, gate, voice.frequency, voice.frequencyEnd, voice.seed});
        return spans;
    }
    const double beat = Beat(voice, preset);
    // The minimum makes every pass move forward in time, so a repeating pattern of zero length
    // still reaches the end of the loop below.
    const double patternBeats = std::max(voice.sequenceBeats, 1e-3f);
    const double length = FixedLength(preset);
    const bool repeat = voice.repeat && length > 0.0;
    uint32_t index = 0;
    for (int pass = 0;; ++pass) {
        const double passStart = voice.start + pass * patternBeats * beat;
        // The first pass runs in any case. A 2 s pattern in an 8 s sound starts at 0, 2, 4 and 6;
        // the tolerance stops rounding from letting in another at 8.
        if (pass > 0 && (!repeat || passStart >= length - 1e-9)) break;
        for (const SequenceNote& note : voice.notes) {
            const double onset = passStart + note.beat * beat;
            // Stopping at the first late note relies on the notes being in beat order, as
            // ReadSequence stores them.
            if (repeat && onset >= length - 1e-9) break;
            // A drum voice with a duration gives every hit that gate, whatever its beats.
            const double gate =
                note.hit && voice.duration > 0.f ? voice.duration : note.beats * beat * voice.legato;
            if (note.hit) {
                spans.push_back({onset, gate, voice.frequency, voice.frequencyEnd, voice.seed + index});
            } else {
                // A bend of 12 semitones doubles the end frequency, so 440 sweeps to 880. The
                // notes of a chord share one seed, since `index` moves once per sequence note.
                const double bend = std::exp2(voice.bendSemitones / 12.0);
                for (float f : note.frequencies) {
                    spans.push_back(
                        {onset, gate, f, voice.bendSemitones != 0.f ? f * bend : 0.0, voice.seed + index});
                }
            }
            ++index;
        }
    }
    return spans;
}

double SpanEnd(const SynthVoice& voice, const Span& span) {
    return span.onset + span.gate + voice.envelope.release;
}

// The sound's length in seconds: fixed, or until its last note has died away.
double SoundLength(const SoundPreset& preset) {
    if (preset.length > 0.f) return preset.length;
    double end = 0.0;
    for (const SynthVoice& voice : preset.voices) {
        for (const Span& span : Spans(voice, preset)) end = std::max(end, SpanEnd(voice, span));
    }
    return end;
}

// Rounds to the nearest frame; Render and RenderSpan both convert times through here, so their
// positions agree.
size_t Frames(double seconds, int sampleRate) {
    return static_cast<size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
}

double Sweep(double from, double to, double progress, SweepCurve curve) {
    if (to <= 0.0) return from;
    if (curve == SweepCurve::Fast) {
        // Eases the progress and then falls through to the exponential formula. Halfway becomes 1
        // - 0.5^3 = 0.875, so from 400 to 100 the pitch is already near 119, against 200 for
        // Exponential and 250 for Linear.
        progress = 1.0 - std::pow(1.0 - progress, 3.0);
    } else if (curve == SweepCurve::Linear || from <= 0.0) {
        return from + (to - from) * progress;
    }
    return from * std::pow(to / from, progress);
}

// A xorshift step: a state of 0 would stay 0 for good, so callers must start from another value.
// The result lies from -1 to 1.
float NextNoise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
}

double Oscillator(Waveform wave, double phase, float duty, float noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle:
            // Phase runs from 0 to 1, so the triangle starts at -1, peaks at 1 when the phase is
            // 0.5 and falls back.
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Waveform::Square:
            return phase < duty ? 1.0 : -1.0;
        case Waveform::Saw:
            return 2.0 * phase - 1.0;
        case Waveform::Noise:
            return noise;
    }
    return 0.0;
}

// Level of the attack-decay-sustain part at `t` seconds into the note.
double GateLevel(const Envelope& e, double t) {
    // An attack of 0 never enters this branch, so it doesn't divide by zero.
    if (t < e.attack) return t / e.attack;
    const double sinceDecay = t - e.attack;
    if (e.decay <= 0.f) return e.sustain;
    // After `decay` seconds, exp(-5), about 0.7%, of the drop is left: with a sustain of 0.6 the
    // level is then about 0.603 and keeps closing in.
    return e.sustain + (1.0 - e.sustain) * std::exp(-5.0 * sinceDecay / e.decay);
}

double OnePoleCoefficient(double cutoff, int sampleRate) {
    // The cutoff is held just below half the sample rate. For 1000 Hz at 44100 the result is about
    // 0.133, the share of the gap to the input that the filter closes per sample.
    return 1.0 - std::exp(-kTwoPi * std::min(cutoff, 0.49 * sampleRate) / sampleRate);
}

void RenderSpan(const SynthVoice& v, const Span& span, int sampleRate, std::vector<float>& out) {
    const Envelope& e = v.envelope;
    const double total = span.gate + e.release;
    const size_t first = Frames(span.onset, sampleRate);
    const size_t count = Frames(total, sampleRate);
    // Leaving on a zero count also guarantees that `total` is above 0 where the progress is
    // divided by it.
    if (first >= out.size() || count == 0) return;
    const size_t last = std::min(out.size(), first + count);
    const double detune = std::exp2(v.detuneCents / 1200.0);
    // The release starts from the level the gate ended at, even in mid-attack: a gate of 0.005 s
    // with an attack of 0.01 s releases from 0.5 instead of jumping.
    const double gateLevel = GateLevel(e, span.gate);
    const bool sweepFilter = v.lowpass > 0.f && v.lowpassEnd > 0.f;
    double lowpassK = v.lowpass > 0.f ? OnePoleCoefficient(v.lowpass, sampleRate) : 1.0;
    const double highpassK = v.highpass > 0.f ? OnePoleCoefficient(v.highpass, sampleRate) : 0.0;
    // Scales the saturation so that an input of 1 still comes out as 1 at any drive.
    const double driveNorm = v.drive > 0.f ? std::tanh(1.0 + v.drive) : 1.0;
    uint32_t rng = span.seed * 2654435761u + 0x9e3779b9u;
    // NextNoise can't leave a state of 0.
    if (rng == 0) rng = 1;
    float noise = NextNoise(rng);
    double phase = 0.0;
    double low = 0.0;
    double highLow = 0.0;
    for (size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / sampleRate;
        // Sweeps span the gate and the release together, so the pitch keeps moving while the note
        // dies away.
        const double progress = std::min(1.0, t / total);
        double level;
        if (t < span.gate) {
            level = GateLevel(e, t);
        } else {
            const double r = e.release > 0.f ? (t - span.gate) / e.release : 1.0;
            // The exponential alone would stop short of silence; the linear factor brings it to
            // exactly 0 at the end of the release.
            level = gateLevel * std::exp(-4.0 * r) * std::max(0.0, 1.0 - r);
        }
        double frequency = Sweep(span.f0, span.f1, progress, v.curve) * detune;
        if (v.vibratoDepth != 0.f)
            frequency *= std::exp2(v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t) / 12.0);
        // Phase is accumulated rather than computed from `t`, so the wave stays continuous while
        // sweeps and vibrato change the frequency.
        phase += frequency / sampleRate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            // Noise holds its value for one period: at 4410 Hz and a rate of 44100 that is about
            // 10 samples. With a frequency of 0 the phase never wraps, hence the draw on every
            // sample below.
            if (v.wave == Waveform::Noise) noise = NextNoise(rng);
        }
        if (v.wave == Waveform::Noise && frequency <= 0.0) noise = NextNoise(rng);
        double x = Oscillator(v.wave, phase, v.duty, noise);
        if (sweepFilter)
            lowpassK = OnePoleCoefficient(Sweep(v.lowpass, v.lowpassEnd, progress, v.curve), sampleRate);
        if (v.lowpass > 0.f) {
            low += lowpassK * (x - low);
            x = low;
        }
        if (v.highpass > 0.f) {
            // Tracks the low part of the signal with the same one-pole filter and subtracts it,
            // leaving the highs.
            highLow += highpassK * (x - highLow);
            x -= highLow;
        }
        if (v.drive > 0.f) x = std::tanh(x * (1.0 + v.drive)) / driveNorm;
        if (v.tremoloDepth > 0.f)
            x *= 1.0 - v.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * v.tremoloRate * t));
        out[i] += static_cast<float>(x * level * v.gain);
    }
}

}  // namespace

size_t Synth::FrameCount(const SoundPreset& preset, int sampleRate) {
    return Frames(SoundLength(preset), sampleRate);
}

std::vector<int16_t> Synth::Render(const SoundPreset& preset, int sampleRate) {
    const size_t frames = FrameCount(preset, sampleRate);
    size_t bufferFrames = frames;
    size_t crossfade = 0;
    if (preset.loop && preset.crossfade > 0.f) {
        // Capped at half the sound, so the blended start never reaches beyond the middle.
        crossfade = std::min(Frames(preset.crossfade, sampleRate), frames / 2);
        bufferFrames = frames + crossfade;
    } else if (preset.loop) {
        for (const SynthVoice& voice : preset.voices) {
            for (const Span& span : Spans(voice, preset)) {
                bufferFrames = std::max(bufferFrames, Frames(SpanEnd(voice, span), sampleRate));
            }
        }
        // The folding below writes each extra frame to `i - frames`, which must stay inside the
        // sound, so tails are cut at one further length.
        bufferFrames = std::min(bufferFrames, frames * 2);
    }
    std::vector<float> mix(bufferFrames, 0.f);
    for (const SynthVoice& voice : preset.voices) {
        for (const Span& span : Spans(voice, preset)) RenderSpan(voice, span, sampleRate, mix);
    }
    if (crossfade > 0) {
        for (size_t i = 0; i < crossfade; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(crossfade);
            // The first frame is entirely the continuation, `mix[frames]`, which follows on from
            // the last frame played. By the end of the fade the original start has taken over.
            mix[i] = mix[i] * w + mix[frames + i] * (1.f - w);
        }
    } else if (preset.loop) {
        for (size_t i = frames; i < bufferFrames; ++i) mix[i - frames] += mix[i];
    }
    mix.resize(frames);
    // The peak is measured after the blending or folding, since both change the levels, and over
    // just the frames that are returned.
    float peak = 0.f;
    for (float x : mix) peak = std::max(peak, std::abs(x));
    std::vector<int16_t> pcm(frames, 0);
    // A silent mix returns zeros, as scaling it would divide by zero.
    if (peak < 1e-9f) return pcm;
    const float scale = std::clamp(preset.peak, 0.f, 1.f) * 32767.f / peak;
    for (size_t i = 0; i < frames; ++i) {
        pcm[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale), -32767L, 32767L));
    }
    return pcm;
}

std::optional<float> Synth::NoteFrequency(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    // The accidental may leave the octave: Cb4 gives semitone -1 and so lands on the same pitch as
    // B3.
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    if (at >= name.size()) return std::nullopt;
    bool negative = false;
    if (name[at] == '-') {
        negative = true;
        ++at;
    }
    if (at >= name.size()) return std::nullopt;
    int octave = 0;
    for (; at < name.size(); ++at) {
        if (name[at] < '0' || name[at] > '9') return std::nullopt;
        octave = octave * 10 + (name[at] - '0');
        // Checking after each digit keeps a long run of digits from overflowing the int.
        if (octave > 10) return std::nullopt;
    }
    if (negative) octave = -octave;
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; C4 gives 60, about 261.6 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

}  // namespace gf
