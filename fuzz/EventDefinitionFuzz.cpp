// SPDX-License-Identifier: MIT
// The main event definition, read as the save store reads it: a broken one ends in a JsonError.
#include "engine/json/Json.h"
#include "fuzz/FuzzInput.h"
#include "game/meta/MainEventInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gf::fuzz::SetUpOnce();
    try {
        const nlohmann::json json = gf::ParseJson(gf::fuzz::AsText(data, size), "fuzz.json");
        (void)gf::ReadJson<gf::MainEventInfo>(json, "fuzz.json");
    } catch (const gf::JsonError&) {
    }
    return 0;
}
