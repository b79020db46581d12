// SPDX-License-Identifier: MIT
// settings.json in the data folder: whatever it holds, loading logs and falls back, never throws.
#include "fuzz/FuzzInput.h"
#include "game/meta/NetSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gf::fuzz::SetUpOnce();
    static gf::fuzz::InputFile file("settings.json");
    (void)gf::NetSettings::LoadFile(file.Write(data, size));
    return 0;
}
