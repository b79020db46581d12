// SPDX-License-Identifier: MIT
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <utility>

namespace gf {

// Renders a sound's samples lazily and at most once successfully, then serves the cached vector.
// The factories differ only in the render function they supply, and Samples runs it under a once
// flag that makes concurrent callers wait.
AudioClip::AudioClip(std::string name, int sampleRate, size_t frameCount, RenderFunction render)
    : _name(std::move(name)),
      _sampleRate(sampleRate > 0 ? sampleRate : 1),
      _frameCount(frameCount),
      _render(std::move(render)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate,
                                                  std::vector<int16_t> samples) {
    // Taken before the move below empties the vector.
    const size_t frames = samples.size();
    auto holder = std::make_shared<std::vector<int16_t>>(std::move(samples));
    auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, frames,
                                            [holder] { return std::move(*holder); });
    // The render function moves the samples out and so works only once; running it now fills the
    // cache.
    clip->Samples();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, int sampleRate, double seconds) {
    const auto frames = static_cast<size_t>(std::lround(std::max(0.0, seconds) * sampleRate));
    return std::make_shared<AudioClip>(std::move(name), sampleRate, frames,
                                       [frames] { return std::vector<int16_t>(frames, 0); });
}

const std::vector<int16_t>& AudioClip::Samples() const {
    std::call_once(_once, [this] {
        std::vector<int16_t> samples = _render ? _render() : std::vector<int16_t>{};
        // Pads or cuts to the announced length, so duration() stays true.
        samples.resize(_frameCount, 0);
        _samples = std::move(samples);
        _rendered.store(true, std::memory_order_release);
    });
    return _samples;
}

}  // namespace gf
