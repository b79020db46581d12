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
class SdlMixerBackend final : public AudioBackend {
public:
    // The most sources (mixer channels) alive at once.
    static constexpr int kMaxSources = 64;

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
        bool renderScheduled = false;
    };
    struct Source {
        bool alive = false;
        ClipId pending = kNone;  // waiting for its samples
        bool pendingLoop = false;
        unsigned started = 0;  // plays begun; the audio thread counts the finished ones
    };

    bool Valid(SourceId source) const;
    Mix_Chunk* ChunkOf(ClipId clip);
    void Start(SourceId source, ClipId clip, bool loop);

    int _sampleRate;
    int _allocatedChannels = 0;
    std::vector<Clip> _clips;
    std::vector<Source> _sources;
};

}  // namespace gf
