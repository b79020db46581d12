// SPDX-License-Identifier: MIT
#include "engine/resources/Resources.h"

#include "engine/log/Log.h"

#include <SDL2/SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace gf {
namespace {
// Turns a resource path without extension into an open SDL stream and reads it whole into a string
// or byte vector. Find, LoadText and LoadBytes share OpenResource, which checks the path, asks
// AssetsRoot for the root and tries folders and extensions in turn until a file opens. The root is
// worked out on each lookup, so SetAssetsRoot affects the next load.
std::string& ExplicitRoot() {
    static std::string root;
    return root;
}

// An empty root must add no slash: on Android it means the APK's assets, and "/resources" would be
// an absolute path instead.
std::string Join(const std::string& root, std::string_view rest) {
    if (root.empty()) return std::string(rest);
    return root.back() == '/' ? root + std::string(rest) : root + "/" + std::string(rest);
}

struct RWCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RWHandle = std::unique_ptr<SDL_RWops, RWCloser>;

RWHandle Open(const std::string& file) {
#ifndef __ANDROID__
    // stdio opens directories too; only regular files are resources.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
#endif
    // A failed open gives a null handle, and unique_ptr does not call RWCloser on null.
    return RWHandle(SDL_RWFromFile(file.c_str(), "rb"));
}

// Finds the first candidate that opens; returns it open, with its name.
RWHandle OpenResource(std::string_view path, std::string* found) {
    if (!Resources::IsValidPath(path)) {
        Log::Warning("Resources: rejected path \"" + std::string(path) + "\" (must stay inside the assets)");
        return nullptr;
    }
    const std::string root = Resources::AssetsRoot();
    // The folder is the outer loop, so for "levels/7" the file resources/levels/7.bytes wins over
    // levels/7.json directly under the root.
    for (const std::string& base : {Join(root, "resources"), root}) {
        for (std::string_view extension : Resources::kExtensions) {
            const std::string file = Join(base, std::string(path) + std::string(extension));
            if (RWHandle rw = Open(file)) {
                if (found) *found = file;
                return rw;
            }
        }
    }
    return nullptr;
}

// Reads to the end in chunks: an asset's reported size is not trusted.
template <class Buffer>
std::optional<Buffer> ReadAll(SDL_RWops* rw) {
    Buffer buffer;
    std::array<char, 64 * 1024> chunk;
    while (true) {
        // Short reads are appended as they come; only a zero count ends the loop, so an empty file
        // gives an empty buffer, not nullopt.
        const size_t got = SDL_RWread(rw, chunk.data(), 1, chunk.size());
        if (got == 0) break;
        buffer.insert(buffer.end(), chunk.data(), chunk.data() + got);
    }
    return buffer;
}
}  // namespace

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != path.npos || path.find(':') != path.npos) {
        return false;
    }
    size_t start = 0;
    // Equality is included so that a trailing slash is seen: for "a/" the second pass starts at 2,
    // the size, finds an empty component and rejects the path. For "a/b" start ends at 4, past the
    // size 3, and the loop stops.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == path.npos) end = path.size();
        const std::string_view component = path.substr(start, end - start);
        if (component.empty() || component == "." || component == "..") return false;
        start = end + 1;
    }
    return true;
}

void Resources::SetAssetsRoot(std::string root) { ExplicitRoot() = std::move(root); }

std::string Resources::AssetsRoot() {
    if (!ExplicitRoot().empty()) return ExplicitRoot();
    if (const char* env = std::getenv("GLEAMFALL_ASSETS_DIR"); env && *env) return env;
#ifdef __ANDROID__
    // Relative paths given to SDL_RWFromFile are looked up in the APK's assets.
    return "";
#else
    if (char* base = SDL_GetBasePath()) {
        const std::string candidate = std::string(base) + "../assets";
        SDL_free(base);
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    return "assets";
#endif
}

std::optional<std::string> Resources::Find(std::string_view path) {
    std::string found;
    // The temporary handle closes the file as soon as this condition is evaluated; only the name
    // is kept.
    if (!OpenResource(path, &found)) return std::nullopt;
    return found;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const RWHandle rw = OpenResource(path, nullptr);
    if (!rw) return std::nullopt;
    return ReadAll<std::string>(rw.get());
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    const RWHandle rw = OpenResource(path, nullptr);
    if (!rw) return std::nullopt;
    return ReadAll<std::vector<uint8_t>>(rw.get());
}

}  // namespace gf
