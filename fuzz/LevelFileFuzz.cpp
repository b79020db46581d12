// SPDX-License-Identifier: MIT
// Level files as the game reads them from Levels/ and downloads: every problem is reported in the
// result, never thrown, and an accepted level has none.
#include "fuzz/FuzzInput.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/LevelFiles.h"
#include "game/level/LevelValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gf::fuzz::SetUpOnce();
    const gf::ItemDatabaseSO& database = gf::ItemDatabaseSO::BuiltIn();
    const gf::LevelLoadResult result = gf::LevelFiles::Load(std::span(data, size), "fuzz.json", database);
    if (result.ok() != result.problems.empty()) __builtin_trap();
    if (result.ok() && !gf::LevelValidator::Validate(*result.level, database, "fuzz.json").empty())
        __builtin_trap();
    return 0;
}
