// SPDX-License-Identifier: MIT
// The world-time service's answer, up to the request's size limit: a date and a time are taken or
// nothing is, never a crash.
#include "fuzz/FuzzInput.h"
#include "game/meta/UniversalCounter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gf::fuzz::SetUpOnce();
    gf::UniversalCounter counter;
    if (counter.ParseDataTime(gf::fuzz::AsText(data, size)) != counter.currentDateTime.has_value())
        __builtin_trap();
    return 0;
}
