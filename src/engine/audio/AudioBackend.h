// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace gf {

// Where sound sources play: registers clips, owns the playback channels. Main thread only.
class AudioBackend {
public:
    using ClipId = int;
    using SourceId = int;
    static constexpr int kNone = -1;

    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // Registers a clip; its samples are read when it is first played (or prepared).
    virtual ClipId LoadClip(std::shared_ptr<const AudioClip> clip) = 0;
    // Lets the backend render the clip ahead of its first play; the silent backend does nothing.
    virtual void Prepare(ClipId /*clip*/) {}
    // A new playback channel, or kNone when the backend has no more.
    virtual SourceId CreateSource() = 0;
    virtual void DestroySource(SourceId source) = 0;
    // Starts the clip on the source from its beginning, replacing what the source played.
    virtual void Play(SourceId source, ClipId clip, bool loop) = 0;
    virtual void Stop(SourceId source) = 0;
    // A looping clip plays until stopped; a one-shot clip for its duration.
    virtual bool IsPlaying(SourceId source) const = 0;
    // 0 (mute) to 1 (full).
    virtual void SetVolume(SourceId source, float volume) = 0;
    // Once per frame: starts plays that waited for their samples.
    virtual void Update() {}
};

}  // namespace gf
