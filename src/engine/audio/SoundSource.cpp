// SPDX-License-Identifier: MIT
#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <utility>

namespace gf {

SoundSource::SoundSource(std::shared_ptr<AudioBackend> backend, float volume) : _backend(std::move(backend)) {
    // Without a backend the id stays kNone, and the calls below then skip the backend.
    if (_backend) _id = _backend->CreateSource();
    // Comes after the source exists, so the starting volume reaches it as well.
    SetVolume(volume);
}

SoundSource::~SoundSource() {
    if (_backend && _id != AudioBackend::kNone) _backend->DestroySource(_id);
}

void SoundSource::SetVolume(float volume) {
    // The clamped value is kept even with no source, so volume() reports 1 after a request for 3.
    _volume = std::clamp(volume, 0.f, 1.f);
    if (_backend && _id != AudioBackend::kNone) _backend->SetVolume(_id, _volume);
}

void SoundSource::Play() {
    if (_backend && _id != AudioBackend::kNone && _clip != AudioBackend::kNone)
        _backend->Play(_id, _clip, _loop);
}

void SoundSource::PlayOneShot(AudioBackend::ClipId clip) {
    // The assigned clip is left alone, so a later Play() still starts that one.
    if (_backend && _id != AudioBackend::kNone && clip != AudioBackend::kNone)
        _backend->Play(_id, clip, false);
}

void SoundSource::Stop() {
    if (_backend && _id != AudioBackend::kNone) _backend->Stop(_id);
}

bool SoundSource::isPlaying() const {
    return _backend && _id != AudioBackend::kNone && _backend->IsPlaying(_id);
}

}  // namespace gf
