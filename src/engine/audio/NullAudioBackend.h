// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <string>
#include <vector>

namespace gf {

// The silent backend of headless runs: keeps every source's state and times each play on the
// engine's clock, so is-playing answers exactly as a real device would, deterministically.
class NullAudioBackend final : public AudioBackend {
public:
    // One Play call, for tests to read.
    struct PlayRecord {
        SourceId source;
        std::string clip;
        bool loop;
    };

    // Seconds now; the default reads the engine's clock (0 without an engine).
    explicit NullAudioBackend(std::function<double()> clock = {});

    const char* name() const override { return "null"; }
    ClipId LoadClip(std::shared_ptr<const AudioClip> clip) override;
    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void Play(SourceId source, ClipId clip, bool loop) override;
    void Stop(SourceId source) override;
    bool IsPlaying(SourceId source) const override;
    void SetVolume(SourceId source, float volume) override;

    float Volume(SourceId source) const;
    // Every Play call since recording was switched on (off by default: long headless runs would
    // only grow the list).
    const std::vector<PlayRecord>& plays() const { return _plays; }
    bool recordPlays = false;
    size_t sourceCount() const;

private:
    struct Source {
        bool alive = true;
        ClipId clip = kNone;
        bool loop = false;
        bool playing = false;
        double startedAt = 0.0;
        float volume = 1.f;
    };

    const Source* Find(SourceId source) const;

    std::function<double()> _clock;
    std::vector<std::shared_ptr<const AudioClip>> _clips;
    std::vector<Source> _sources;
    std::vector<PlayRecord> _plays;
};

}  // namespace gf
