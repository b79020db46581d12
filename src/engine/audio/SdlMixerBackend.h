// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <vector>

struct Mix_Chunk;

namespace gf {

// Plays through SDL_mixer: one mixer channel per sound source, mono 16-bit at the clips' rate.
// Clips not yet rendered are rendered on the engine's job workers; a play asked for meanwhile
// starts as soon as the samples are there (and counts as playing until then).
//
// The mixer adds its channels with saturation, so stacked sounds would clip. The backend keeps
// headroom instead: when the peaks of the sounding clips, at their sources' volumes, add up past
// kMixCeiling, every channel is turned down by the same factor until they fit, and back up as
// sounds end. Lowering happens before a new play starts, so the sum never reaches full scale.
class SdlMixerBackend final : public AudioBackend {
public:
    // The most sources (mixer channels) alive at once.
    static constexpr int kMaxSources = 64;
    // The loudest the mix may get, as a share of full scale.
    static constexpr float kMixCeiling = 0.95f;

    // Opens SDL's audio and the mixer; null, with a logged warning, when there is no device.
    // Only one can be open at a time.
    static std::unique_ptr<SdlMixerBackend> Open(int sampleRate = 44100);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* name() const override { return "sdl_mixer"; }
    ClipId LoadClip(std::shared_ptr<const AudioClip> clip) override;
    void Prepare(ClipId clip) override;
    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void Play(SourceId source, ClipId clip, bool loop) override;
    void Stop(SourceId source) override;
    bool IsPlaying(SourceId source) const override;
    void SetVolume(SourceId source, float volume) override;
    void Update() override;

    int sampleRate() const { return _sampleRate; }

private:
    explicit SdlMixerBackend(int sampleRate) : _sampleRate(sampleRate) {}

    struct Clip {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        float peak = 0.f;  // share of full scale, known with the chunk
        bool renderScheduled = false;
    };
    struct Source {
        bool alive = false;
        ClipId pending = kNone;  // waiting for its samples
        bool pendingLoop = false;
        unsigned started = 0;  // plays begun; the audio thread counts the finished ones
        float volume = 1.f;    // as asked; the channel gets it times the headroom factor
        float peak = 0.f;      // of the clip sounding, 0 when silent
        int mixVolume = -1;    // last given to the channel
    };

    bool Valid(SourceId source) const;
    Mix_Chunk* ChunkOf(ClipId clip);
    void Start(SourceId source, ClipId clip, bool loop);
    // Gives every channel its volume times the factor that keeps the sounding peaks under the ceiling.
    void ApplyHeadroom();

    int _sampleRate;
    int _allocatedChannels = 0;
    std::vector<Clip> _clips;
    std::vector<Source> _sources;
};

}  // namespace gf
