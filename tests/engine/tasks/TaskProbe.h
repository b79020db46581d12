// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Time.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gf::test {

// What a test routine reports: where it got to, and whether its locals were destroyed.
struct Probe {
    int started = 0;
    int resumed = 0;
    int localsDestroyed = 0;
    int canceled = 0;
    int64_t resumedFrame = -1;
    std::vector<std::string> journal;
};

// A routine local: its destructor tells whether the frame was torn down.
class LocalSentinel {
public:
    explicit LocalSentinel(Probe* probe) : _probe(probe) {}
    LocalSentinel(const LocalSentinel&) = delete;
    LocalSentinel& operator=(const LocalSentinel&) = delete;
    ~LocalSentinel() { ++_probe->localsDestroyed; }

private:
    Probe* _probe;
};

}  // namespace gf::test
