// SPDX-License-Identifier: MIT
// Sound preset files: any problem leaves the clip silent with a message, never a crash.
#include "fuzz/FuzzInput.h"
#include "game/audio/AudioLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gf::fuzz::SetUpOnce();
    const std::string text(gf::fuzz::AsText(data, size));
    (void)gf::AudioLibrary::FromTexts("sfx.json", text, "music.json", text);
    return 0;
}
