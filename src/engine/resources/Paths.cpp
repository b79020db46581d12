// SPDX-License-Identifier: MIT
#include "engine/resources/Paths.h"

#include "engine/log/Log.h"
#include "engine/resources/FileSystem.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace gf {
namespace {
// Chooses the directory for the game's data files and builds paths inside it. The choice is made
// afresh on each call, from the explicit directory, then the environment, then SDL, so a change
// through SetDataDirectory shows in the next DataFile call.
constexpr const char* kAppName = "gleamfall";

std::string& ExplicitDirectory() {
    static std::string directory;
    return directory;
}

// The size check keeps the root itself intact: "/tmp/a//" becomes "/tmp/a", while "//" becomes
// "/".
std::string WithoutTrailingSlash(std::string directory) {
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    return directory;
}

std::string PrefPath() {
    // An empty organisation keeps SDL from adding a folder level: ~/.local/share/gleamfall/.
    char* pref = SDL_GetPrefPath("", kAppName);
    if (!pref) {
        Log::Error(std::string("Paths: no preference path (") + SDL_GetError() + "), using ./data");
        return "data";
    }
    // Copied before the free, because SDL allocated the buffer and it must go back through
    // SDL_free.
    std::string directory = pref;
    SDL_free(pref);
    return directory;
}
}  // namespace

void Paths::SetDataDirectory(std::string directory) { ExplicitDirectory() = std::move(directory); }

std::string Paths::DataDirectory() {
    std::string directory;
    if (!ExplicitDirectory().empty()) {
        directory = ExplicitDirectory();
    } else if (const char* env = std::getenv("GLEAMFALL_DATA_DIR"); env && *env) {
        directory = env;
    } else {
        directory = PrefPath();
    }
    directory = WithoutTrailingSlash(std::move(directory));
    // A failure is only logged; the caller still gets the path.
    if (const IoResult created = FileSystem::CreateDirectories(directory); !created) {
        Log::Error("Paths: cannot create the data directory: " + created.error);
    }
    return directory;
}

std::string Paths::DataFile(std::string_view name) { return DataDirectory() + "/" + std::string(name); }

std::string Paths::SharedStorageDirectory() {
#ifdef __ANDROID__
    return "/sdcard";
#else
    return DataDirectory();
#endif
}

}  // namespace gf
