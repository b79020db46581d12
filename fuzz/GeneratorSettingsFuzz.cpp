// SPDX-License-Identifier: MIT
// The level generator's settings: broken ones end in a JsonError.
#include "engine/json/JsonError.h"
#include "fuzz/FuzzInput.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/RandomLevelGeneratorSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gf::fuzz::SetUpOnce();
    try {
        (void)gf::RandomLevelGeneratorSettings::Parse(gf::fuzz::AsText(data, size), "fuzz.json",
                                                      gf::ItemDatabaseSO::BuiltIn());
    } catch (const gf::JsonError&) {
    }
    return 0;
}
