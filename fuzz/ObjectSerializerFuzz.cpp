// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to ObjectSerializer::Deserialize. Bad input must end in a JsonError;
// input that is accepted must serialize and read back to the same record.
#include "engine/json/ObjectSerializer.h"
#include "engine/json/SampleRecords.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using gf::test::SampleSave;
    SampleSave save;
    try {
        save = gf::ObjectSerializer::Deserialize<SampleSave>(std::span(data, size), "fuzz.json");
    } catch (const gf::JsonError&) {
        return 0;
    }
    const std::string text = gf::ObjectSerializer::Serialize(save);
    if (!(gf::ObjectSerializer::Deserialize<SampleSave>(text, "fuzz.json") == save)) __builtin_trap();
    return 0;
}
