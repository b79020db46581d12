// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/SdlAudioBackend.h"
#include "engine/resources/TempDirectory.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gf::test {

// The real mixer on SDL's disk audio driver: what would reach the speakers is written, in real
// time, to a raw file that Close() reads back. `mixer` is null when the driver cannot be opened.
class DiskAudioCapture {
public:
    DiskAudioCapture();
    ~DiskAudioCapture();
    DiskAudioCapture(const DiskAudioCapture&) = delete;
    DiskAudioCapture& operator=(const DiskAudioCapture&) = delete;

    // Closes the mixer (whoever else held it must have let go) and returns every sample it wrote.
    std::vector<int16_t> Close();

    // The largest magnitude among the samples, as a share of full scale.
    static float PeakOf(const std::vector<int16_t>& samples);

    std::shared_ptr<SdlAudioBackend> mixer;

private:
    TempDirectory _directory;
    ScopedEnv _driver;
    ScopedEnv _file;
};

}  // namespace gf::test
