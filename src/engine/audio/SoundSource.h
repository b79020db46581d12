// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

#include <memory>

namespace gf {

// A component that plays one clip at a time on its own backend channel: a normal play (which
// loops when the loop flag is set) or a one-shot play of a given clip.
class SoundSource : public Component {
public:
    explicit SoundSource(std::shared_ptr<AudioBackend> backend, float volume = 1.f);
    ~SoundSource() override;

    AudioBackend::ClipId clip() const { return _clip; }
    void SetClip(AudioBackend::ClipId clip) { _clip = clip; }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float volume() const { return _volume; }
    void SetVolume(float volume);

    // Plays the assigned clip from its start, looping when the loop flag is set.
    void Play();
    // Plays `clip` once from its start, whatever the loop flag says.
    void PlayOneShot(AudioBackend::ClipId clip);
    void Stop();
    bool isPlaying() const;

    AudioBackend::SourceId id() const { return _id; }

private:
    std::shared_ptr<AudioBackend> _backend;
    AudioBackend::SourceId _id = AudioBackend::kNone;
    AudioBackend::ClipId _clip = AudioBackend::kNone;
    bool _loop = false;
    float _volume = 1.f;
};

}  // namespace gf
