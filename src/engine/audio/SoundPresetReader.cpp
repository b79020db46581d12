// SPDX-License-Identifier: MIT
#include "engine/audio/SoundPresetReader.h"

#include "engine/audio/Synth.h"
#include "engine/json/JsonError.h"

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

namespace gf {
namespace {

// Reads the members of one object, keeping its path for errors and rejecting unknown members.
class ObjectReader {
public:
    // The reader keeps references to `j` and `file`, so both must outlive it. The path is taken by
    // value because nested readers are built from the temporary string that Field returns.
    ObjectReader(const nlohmann::json& j, const std::string& file, std::string path,
                 std::initializer_list<std::string_view> known)
        : _j(j), _file(file), _path(std::move(path)) {
        // Without this check an empty array would pass as an object with no members, since
        // `contains` finds nothing in it and every field would keep its default.
        if (!j.is_object()) Fail(_path, "expected an object");
        for (const auto& [key, value] : j.items()) {
            // Names are compared exactly, so a misspelt or wrongly cased member fails here instead
            // of leaving its default silently in force.
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) Fail(Field(key), "unknown field");
        }
    }

    std::string Field(std::string_view key) const { return _path + "." + std::string(key); }
    bool Has(std::string_view key) const { return _j.contains(key); }
    const nlohmann::json& At(std::string_view key) const { return _j.at(key); }

    // Being noreturn, this lets callers go on after a failed check without an else: ReadSequence
    // dereferences its optional straight after one.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw JsonError(_file, field, problem);
    }

    void Number(std::string_view key, float& out, float min, float max) const {
        // An absent member leaves `out` untouched, so whatever the caller put there beforehand is
        // the default.
        if (!Has(key)) return;
        const nlohmann::json& v = At(key);
        if (!v.is_number()) Fail(Field(key), "expected a number");
        // The range test runs on the double, before narrowing to float could round a value onto a
        // limit. Its negated form also rejects NaN, for which both comparisons are false.
        const double value = v.get<double>();
        if (!(value >= min && value <= max)) {
            std::ostringstream range;
            range << "expected a number from " << min << " to " << max << ", got " << value;
            Fail(Field(key), range.str());
        }
        out = static_cast<float>(value);
    }

    void Boolean(std::string_view key, bool& out) const {
        if (!Has(key)) return;
        if (!At(key).is_boolean()) Fail(Field(key), "expected true or false");
        out = At(key).get<bool>();
    }

    template <class E>
    void Choice(std::string_view key, E& out,
                std::initializer_list<std::pair<std::string_view, E>> choices) const {
        if (!Has(key)) return;
        // The list for the error message grows with each choice that doesn't match, so it is
        // complete exactly when the loop runs out. A value that isn't a string matches none and
        // gets the same message.
        std::string names;
        for (const auto& [name, value] : choices) {
            if (At(key).is_string() && At(key).get<std::string>() == name) {
                out = value;
                return;
            }
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        Fail(Field(key), "expected one of " + names);
    }

private:
    const nlohmann::json& _j;
    const std::string& _file;
    std::string _path;
};

// "C4:1 r:0.5 x:0.5 C4+E4+G4:2": note names (or chords), rests and drum hits with their beats.
void ReadSequence(const ObjectReader& r, const std::string& field, const std::string& text,
                  SynthVoice& voice) {
    std::istringstream tokens(text);
    std::string token;
    // Running position in beats. For "C4:1 r:0.5 x:0.5 C4+E4+G4:2" the tokens start at 0, 1, 1.5
    // and 2, and the pattern ends up 4 beats long.
    float beat = 0.f;
    while (tokens >> token) {
        const size_t colon = token.find(':');
        float beats = 1.f;
        // With no colon, `colon` is npos and this takes the whole token, so a plain "C4" lasts one
        // beat.
        const std::string pitch = token.substr(0, colon);
        if (colon != std::string::npos) {
            const std::string length = token.substr(colon + 1);
            char* end = nullptr;
            beats = std::strtof(length.c_str(), &end);
            // strtof stops at the first character it can't use, so anything left over, as in "1x",
            // is an error. Empty text leaves nothing over and needs its own test. The negated
            // range also turns away the "nan" that strtof accepts.
            if (length.empty() || *end != '\0' || !(beats > 0.f && beats <= 64.f)) {
                r.Fail(field, "bad beat count in \"" + token + "\" (expected NOTE:BEATS, beats above 0)");
            }
        }
        SequenceNote note;
        note.beat = beat;
        note.beats = beats;
        if (pitch == "x") {
            note.hit = true;
        } else if (pitch != "r") {
            std::istringstream chord(pitch);
            std::string name;
            // Each name in a chord adds one frequency to the same note. An empty name, as between
            // the signs of "C4++E4", is no note name and fails.
            while (std::getline(chord, name, '+')) {
                const std::optional<float> f = Synth::NoteFrequency(name);
                if (!f)
                    r.Fail(field, "\"" + name + "\" in \"" + token +
                                      "\" is not a note name (like C4, F#3, Bb5), r or x");
                note.frequencies.push_back(*f);
            }
        }
        // A rest isn't stored. Its silence survives only as the gap left by advancing `beat`
        // below, which therefore has to happen for every token.
        if (note.hit || !note.frequencies.empty()) voice.notes.push_back(std::move(note));
        beat += beats;
    }
    // Each accepted token adds more than 0 beats, so 0 here means the text was empty or only
    // spaces.
    if (beat <= 0.f) r.Fail(field, "expected at least one note");
    voice.sequenceBeats = beat;
}

SynthVoice ReadVoice(const nlohmann::json& j, const std::string& file, const std::string& path) {
    const ObjectReader r(
        j, file, path,
        {"wave",     "duty", "seed",     "frequency", "frequencyEnd", "curve",   "detune",     "start",
         "duration", "gain", "envelope", "vibrato",   "tremolo",      "lowpass", "lowpassEnd", "highpass",
         "drive",    "bend", "sequence", "tempo",     "legato",       "repeat"});
    SynthVoice v;
    if (!r.Has("wave")) r.Fail(r.Field("wave"), "missing (sine, triangle, square, saw or noise)");
    r.Choice<Waveform>("wave", v.wave,
                       {{"sine", Waveform::Sine},
                        {"triangle", Waveform::Triangle},
                        {"square", Waveform::Square},
                        {"saw", Waveform::Saw},
                        {"noise", Waveform::Noise}});
    // Noise starts from 0, a new value every sample, rather than the struct's 440. This has to
    // stand between reading the wave and reading the frequency, so that a rate given in the file
    // still wins.
    if (v.wave == Waveform::Noise) v.frequency = 0.f;
    r.Number("duty", v.duty, 0.01f, 0.99f);
    // Number works on floats, so the seed passes through one, and the cast then drops any
    // fraction: 7.9 becomes 7.
    float seed = 1.f;
    r.Number("seed", seed, 0.f, 16777216.f);  // every whole number up to here is exact
    v.seed = static_cast<uint32_t>(seed);
    r.Number("frequency", v.frequency, 0.f, 20000.f);
    r.Number("frequencyEnd", v.frequencyEnd, 0.f, 20000.f);
    r.Choice<SweepCurve>("curve", v.curve,
                         {{"linear", SweepCurve::Linear},
                          {"exponential", SweepCurve::Exponential},
                          {"fast", SweepCurve::Fast}});
    r.Number("detune", v.detuneCents, -1200.f, 1200.f);
    r.Number("start", v.start, 0.f, 60.f);
    r.Number("duration", v.duration, 0.f, 60.f);
    r.Number("gain", v.gain, 0.f, 4.f);
    // The nested reader extends the path, so a bad attack is reported under ".envelope.attack".
    // Members left out keep the Envelope defaults.
    if (r.Has("envelope")) {
        const ObjectReader e(r.At("envelope"), file, r.Field("envelope"),
                             {"attack", "decay", "sustain", "release"});
        e.Number("attack", v.envelope.attack, 0.f, 10.f);
        e.Number("decay", v.envelope.decay, 0.f, 10.f);
        e.Number("sustain", v.envelope.sustain, 0.f, 1.f);
        e.Number("release", v.envelope.release, 0.f, 10.f);
    }
    if (r.Has("vibrato")) {
        const ObjectReader m(r.At("vibrato"), file, r.Field("vibrato"), {"rate", "depth"});
        m.Number("rate", v.vibratoRate, 0.f, 50.f);
        m.Number("depth", v.vibratoDepth, 0.f, 12.f);
    }
    if (r.Has("tremolo")) {
        const ObjectReader m(r.At("tremolo"), file, r.Field("tremolo"), {"rate", "depth"});
        m.Number("rate", v.tremoloRate, 0.f, 50.f);
        m.Number("depth", v.tremoloDepth, 0.f, 1.f);
    }
    r.Number("lowpass", v.lowpass, 0.f, 20000.f);
    r.Number("lowpassEnd", v.lowpassEnd, 0.f, 20000.f);
    r.Number("highpass", v.highpass, 0.f, 20000.f);
    r.Number("drive", v.drive, 0.f, 20.f);
    r.Number("bend", v.bendSemitones, -24.f, 24.f);
    // Left out, this stays 0, which makes Beat in the synth use the sound's tempo.
    r.Number("tempo", v.tempo, 20.f, 2000.f);
    r.Number("legato", v.legato, 0.05f, 1.f);
    r.Boolean("repeat", v.repeat);
    if (r.Has("sequence")) {
        // The type is checked first so that a wrong one is reported as a JsonError with the
        // field's path, not as the JSON library's own exception.
        if (!r.At("sequence").is_string())
            r.Fail(r.Field("sequence"), "expected a text of notes like \"C4:1 E4:1\"");
        ReadSequence(r, r.Field("sequence"), r.At("sequence").get<std::string>(), v);
    }
    // This waits until the sequence is read, because named notes bring their own frequencies. The
    // default is 440, so only an explicit 0 on a voice without stored notes gets here.
    if (v.wave != Waveform::Noise && v.notes.empty() && v.frequency <= 0.f) {
        r.Fail(r.Field("frequency"), "a tone needs a frequency above 0");
    }
    return v;
}

}  // namespace

SoundPreset SoundPresetReader::Read(const nlohmann::json& j, const std::string& file,
                                    const std::string& field) {
    const ObjectReader r(j, file, field,
                         {"voices", "peak", "length", "tempo", "bars", "beatsPerBar", "loop", "crossfade"});
    SoundPreset preset;
    r.Number("peak", preset.peak, 0.f, 1.f);
    r.Number("length", preset.length, 0.f, 120.f);
    r.Number("tempo", preset.tempo, 20.f, 2000.f);
    r.Boolean("loop", preset.loop);
    r.Number("crossfade", preset.crossfade, 0.f, 2.f);
    if (r.Has("bars")) {
        float bars = 0.f;
        float beatsPerBar = 4.f;
        r.Number("bars", bars, 1.f, 64.f);
        r.Number("beatsPerBar", beatsPerBar, 1.f, 16.f);
        if (r.Has("length")) r.Fail(r.Field("bars"), "give either bars or length, not both");
        // Needs the tempo read above: 4 bars of 4 beats at 120 beats per minute give 16 * 60 / 120
        // = 8 seconds.
        preset.length = bars * beatsPerBar * 60.f / preset.tempo;
    }
    // The order matters: At is only reached once Has has found the member.
    if (!r.Has("voices") || !r.At("voices").is_array() || r.At("voices").empty()) {
        r.Fail(r.Field("voices"), "expected a non-empty array of voices");
    }
    const nlohmann::json& voices = r.At("voices");
    for (size_t i = 0; i < voices.size(); ++i) {
        const std::string path = r.Field("voices") + "[" + std::to_string(i) + "]";
        SynthVoice voice = ReadVoice(voices[i], file, path);
        // A single note without a duration holds until the sound's end, and a repeating pattern is
        // cut there too. Both need a fixed length, which is why the length or bars are settled
        // before the voices are read.
        const bool fills = voice.notes.empty() && voice.duration <= 0.f;
        if ((fills || voice.repeat) && preset.length <= 0.f) {
            r.Fail(
                path + (fills ? ".duration" : ".repeat"),
                fills ? "missing, and the sound has no length to fill" : "needs the sound's length or bars");
        }
        preset.voices.push_back(std::move(voice));
    }
    // The synth wraps or crossfades a loop at its length, so the length has to be stated and not
    // derived from the last tail.
    if (preset.loop && preset.length <= 0.f)
        r.Fail(r.Field("loop"), "a loop needs the sound's length or bars");
    return preset;
}

}  // namespace gf
