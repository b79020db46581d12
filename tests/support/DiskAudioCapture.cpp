// SPDX-License-Identifier: MIT
#include "support/DiskAudioCapture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace gf::test {

// SDL reads both variables when the device opens, so they are set before Open.
DiskAudioCapture::DiskAudioCapture()
    : _driver("SDL_AUDIODRIVER", "disk"), _file("SDL_DISKAUDIOFILE", _directory / "mix.raw") {
    mixer = SdlAudioBackend::Open();
}

// As the first member, mixer would otherwise be destroyed last, after its directory and the
// variables.
DiskAudioCapture::~DiskAudioCapture() { mixer.reset(); }

std::vector<int16_t> DiskAudioCapture::Close() {
    mixer.reset();
    std::ifstream in(_directory / "mix.raw", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Integer division drops an odd trailing byte.
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::copy_n(bytes.data(), samples.size() * sizeof(int16_t), reinterpret_cast<char*>(samples.data()));
    return samples;
}

float DiskAudioCapture::PeakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Widened to int because 32768, the magnitude of the lowest sample, does not fit in int16_t.
    for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.f;
}

}  // namespace gf::test
