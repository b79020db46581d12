// SPDX-License-Identifier: MIT
#pragma once

#include "engine/log/Log.h"
#include "game/kinds/BuiltInKinds.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

namespace gf::fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Once per process: the board kinds the validator asks about, and no console output, which would
// slow every run down to the speed of the terminal.
inline void SetUpOnce() {
    static const bool done = [] {
        Log::SetConsoleEnabled(false);
        InstallBuiltInKinds();
        return true;
    }();
    (void)done;
}

// For readers that take a path: the input written to one file in a folder of this process,
// rewritten each run.
class InputFile {
public:
    explicit InputFile(std::string_view name)
        : _folder(std::filesystem::temp_directory_path() / ("gleamfall-fuzz-" + std::to_string(::getpid()))),
          _path((_folder / name).string()) {
        std::filesystem::create_directories(_folder);
    }
    ~InputFile() { std::filesystem::remove_all(_folder); }

    const std::filesystem::path& folder() const { return _folder; }

    const std::string& Write(const uint8_t* data, size_t size) {
        std::ofstream(_path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return _path;
    }

private:
    std::filesystem::path _folder;
    std::string _path;
};

}  // namespace gf::fuzz
