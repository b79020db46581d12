// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gf {

// A mono 16-bit PCM sound whose length is known up front and whose samples are rendered on first
// use, so that a silent backend never pays for synthesis and the window never waits for it.
class AudioClip {
public:
    // Must return exactly `frameCount` samples; it may run on a worker thread.
    using RenderFunction = std::function<std::vector<int16_t>()>;

    AudioClip(std::string name, int sampleRate, size_t frameCount, RenderFunction render);
    // A clip whose samples already exist.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate,
                                                  std::vector<int16_t> samples);
    // Zeros of the given length: the stand-in for a clip that could not be made.
    static std::shared_ptr<AudioClip> Silence(std::string name, int sampleRate, double seconds);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    size_t frameCount() const { return _frameCount; }
    double duration() const { return static_cast<double>(_frameCount) / _sampleRate; }

    // Renders on the first call from any thread (other callers wait for it), then returns the cache.
    const std::vector<int16_t>& Samples() const;
    bool IsRendered() const { return _rendered.load(std::memory_order_acquire); }

private:
    std::string _name;
    int _sampleRate;
    size_t _frameCount;
    RenderFunction _render;
    mutable std::once_flag _once;
    mutable std::vector<int16_t> _samples;
    mutable std::atomic<bool> _rendered{false};
};

}  // namespace gf
