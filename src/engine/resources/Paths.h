// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace gf {

// Where the game keeps its files. Every directory is returned without a trailing slash.
class Paths {
public:
    // The persistent data directory, created if missing: SetDataDirectory() (from --data-dir),
    // else GLEAMFALL_DATA_DIR, else SDL_GetPrefPath (~/.local/share/gleamfall on Linux).
    static std::string DataDirectory();
    // An empty directory clears the explicit choice.
    static void SetDataDirectory(std::string directory);
    // DataDirectory() + "/" + name.
    static std::string DataFile(std::string_view name);
    // Where device marker files live: /sdcard on Android, the data directory on the desktop.
    static std::string SharedStorageDirectory();
};

}  // namespace gf
