// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace gf {

// The network addresses of the game: "settings.json" in the data folder, members "apiHost" (base
// address of the configuration service, e.g. "https://api.example.com") and "worldTimeUrl" (a page
// answering with the current ISO date and time). Empty or absent turns the requests off.
struct NetSettings {
    static constexpr const char* kFileName = "settings.json";

    std::string apiHost;
    std::string worldTimeUrl;

    // Set from the command line (--api-host); wins over the file.
    static inline std::optional<std::string> apiHostOverride;

    // The file of the current data folder with the override applied. A missing file gives the
    // defaults; a broken one too, with an error in the log.
    static NetSettings Load();
    static NetSettings LoadFile(const std::string& path);
};

}  // namespace gf
