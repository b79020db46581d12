// SPDX-License-Identifier: MIT
// Feeds arbitrary text to the plain JSON record reader. Bad input must end in a JsonError;
// input that is accepted must write and read back to the same record.
#include "engine/json/Json.h"
#include "engine/json/SampleRecords.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using gf::test::SampleSave;
    SampleSave save;
    try {
        save = gf::ParseJson<SampleSave>(std::string_view(reinterpret_cast<const char*>(data), size),
                                         "fuzz.json");
    } catch (const gf::JsonError&) {
        return 0;
    }
    if (!(gf::ReadJson<SampleSave>(gf::WriteJson(save), "fuzz.json") == save)) __builtin_trap();
    return 0;
}
