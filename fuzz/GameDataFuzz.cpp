// SPDX-License-Identifier: MIT
// The downloaded game configuration (GameData): a broken one ends in a JsonError.
#include "engine/json/Json.h"
#include "fuzz/FuzzInput.h"
#include "game/meta/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gf::fuzz::SetUpOnce();
    try {
        (void)gf::ParseJson<gf::GameData>(gf::fuzz::AsText(data, size), "fuzz.json");
    } catch (const gf::JsonError&) {
    }
    return 0;
}
