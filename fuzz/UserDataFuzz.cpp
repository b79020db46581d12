// SPDX-License-Identifier: MIT
// The player's save as the game loads it: decoded, clamped, then written and read back unchanged.
#include "engine/json/JsonError.h"
#include "engine/json/ObjectSerializer.h"
#include "fuzz/FuzzInput.h"
#include "game/meta/UserData.h"
#include "game/meta/UserDataClamp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gf::fuzz::SetUpOnce();
    gf::UserData save;
    try {
        save = gf::ObjectSerializer::Deserialize<gf::UserData>(std::span(data, size), "fuzz.json");
    } catch (const gf::JsonError&) {
        return 0;
    }
    gf::UserDataClamp::Apply(save, "fuzz.json");
    const std::string text = gf::ObjectSerializer::Serialize(save);
    if (!(gf::ObjectSerializer::Deserialize<gf::UserData>(text, "fuzz.json") == save)) __builtin_trap();
    return 0;
}
