// SPDX-License-Identifier: MIT
// The item database: a broken one ends in a JsonError, never a crash.
#include "engine/json/JsonError.h"
#include "fuzz/FuzzInput.h"
#include "game/board/ItemDatabaseSO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gf::fuzz::SetUpOnce();
    try {
        (void)gf::ItemDatabaseSO::Parse(gf::fuzz::AsText(data, size), "fuzz.json");
    } catch (const gf::JsonError&) {
    }
    return 0;
}
