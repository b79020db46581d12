// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioBackend.h"

#include <SDL2/SDL_audio.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace gf {

// Plays on SDL's audio device and mixes there itself: one voice per sound source, mono 16-bit at
// the clips' rate. (A mixer library would bring its decoders along, a few megabytes of libraries
// for sounds that are all synthesised.) Clips not yet rendered are rendered on the engine's job
// workers; a play asked for meanwhile starts as soon as the samples are there (and counts as
// playing until then).
//
// The voices are summed and saturated once, so stacked sounds would clip. The backend keeps
// headroom instead: when the peaks of the sounding clips, at their sources' volumes, add up past
// kMixCeiling, every voice is turned down by the same factor until they fit, and back up as
// sounds end. Lowering happens before a new play starts, so the sum never reaches full scale.
class SdlAudioBackend final : public AudioBackend {
public:
    // The most sources (voices) alive at once.
    static constexpr int kMaxSources = 64;
    // The loudest the mix may get, as a share of full scale.
    static constexpr float kMixCeiling = 0.95f;

    // Opens SDL's audio device; null, with a logged warning, when there is no device.
    // Only one can be open at a time.
    static std::unique_ptr<SdlAudioBackend> Open(int sampleRate = 44100);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl_audio"; }
    ClipId LoadClip(std::shared_ptr<const AudioClip> clip) override;
    void Prepare(ClipId clip) override;
    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void Play(SourceId source, ClipId clip, bool loop) override;
    void Stop(SourceId source) override;
    bool IsPlaying(SourceId source) const override;
    void SetVolume(SourceId source, float volume) override;
    void Update() override;

private:
    // A voice's gain at full volume; gains are whole steps of 1/kFullGain.
    static constexpr int kFullGain = 128;

    SdlAudioBackend(SDL_AudioDeviceID device, int sampleRate) : _device(device), _sampleRate(sampleRate) {}

    // What the audio thread reads; changed by the main thread only with the device locked.
    struct Voice {
        const int16_t* samples = nullptr;  // null when silent
        uint32_t length = 0;
        uint32_t position = 0;
        bool loop = false;
        int gain = kFullGain;
    };
    struct Clip {
        std::shared_ptr<const AudioClip> clip;
        float peak = -1.f;  // share of full scale, measured on first play
        bool renderScheduled = false;
    };
    struct Source {
        bool alive = false;
        ClipId pending = kNone;  // waiting for its samples
        bool pendingLoop = false;
        float volume = 1.f;  // as asked; the voice gets it times the headroom factor
        float peak = 0.f;    // of the clip sounding, 0 when silent
    };

    static void Mix(void* backend, Uint8* stream, int bytes);
    void MixInto(int16_t* out, size_t count);

    bool Valid(SourceId source) const;
    // The clip's samples with its peak measured; null when it has none.
    const std::vector<int16_t>* SamplesOf(ClipId clip);
    void Start(SourceId source, ClipId clip, bool loop);
    // Gives every voice its volume times the factor that keeps the sounding peaks under the ceiling.
    void ApplyHeadroom();

    SDL_AudioDeviceID _device;
    int _sampleRate;
    std::vector<Clip> _clips;
    std::vector<Source> _sources;
    std::array<Voice, kMaxSources> _voices{};
    std::vector<int32_t> _sum;  // the audio thread's scratch
};

}  // namespace gf
