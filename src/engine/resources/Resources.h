// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// Built-in resources, addressed by a path without extension ("GameData", "levels/7") and read
// through SDL_RWops, so the same code reads files on the desktop and an APK's assets on Android.
// Lookup (docs/formats.md): roots <assets>/resources/ then <assets>/, and in each root the
// extensions ".json", ".txt", ".bytes", then the path as given.
class Resources {
public:
    static constexpr std::string_view kExtensions[] = {".json", ".txt", ".bytes", ""};

    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // The file a path resolves to (for error messages and tools), or nullopt.
    static std::optional<std::string> Find(std::string_view path);

    // A resource path is relative, non-empty, without "." or ".." components or backslashes.
    static bool IsValidPath(std::string_view path);

    // Explicit root wins over GLEAMFALL_ASSETS_DIR, then <executable dir>/../assets, then "assets".
    // An empty root clears the explicit choice.
    static void SetAssetsRoot(std::string root);
    static std::string AssetsRoot();
};

}  // namespace gf
