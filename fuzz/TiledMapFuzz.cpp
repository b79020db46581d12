// SPDX-License-Identifier: MIT
// Tiled maps given to `level import`: every problem is listed in the result, never thrown. The map
// sits beside the shipped tileset, so that fuzzed maps get past the tileset lookup.
#include "fuzz/FuzzInput.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/TiledMapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gf::fuzz::SetUpOnce();
    static gf::fuzz::InputFile file("map.tmx");
    static const bool tileset = std::filesystem::copy_file(GLEAMFALL_SOURCE_DIR "/levels-src/gleamfall.tsx",
                                                           file.folder() / "gleamfall.tsx");
    (void)tileset;
    (void)gf::TiledMapReader::Read(file.Write(data, size), gf::ItemDatabaseSO::BuiltIn());
    return 0;
}
