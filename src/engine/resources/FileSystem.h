// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// The outcome of a file operation: success, or the reason it failed (path and system error).
struct IoResult {
    bool ok = true;
    std::string error;

    static IoResult Success() { return {}; }
    static IoResult Failure(std::string error) { return {false, std::move(error)}; }
    explicit operator bool() const { return ok; }
};

// Files in the data directory (saves, downloads, logs); not for built-in resources (see Resources).
class FileSystem {
public:
    // Every file read here comes from outside; the largest the game writes is a few KB.
    static constexpr size_t kMaxReadBytes = 8 * 1024 * 1024;

    // nullopt when the file cannot be read; `error` (if given) then says why. Only regular files
    // (or links to them) of at most kMaxReadBytes are read: a FIFO, a device or a folder is refused
    // at once, without blocking.
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path,
                                                         std::string* error = nullptr);
    static std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr);

    // Writes a temporary file in the target's folder, flushes it to the disk and renames it over the
    // target, then flushes the folder. On failure the old file is untouched and the temporary removed.
    static IoResult WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes);
    static IoResult WriteFileAtomic(const std::string& path, std::string_view text);

    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    static IoResult CreateDirectories(const std::string& path);
    // Removes a file or an empty folder; removing what does not exist succeeds.
    static IoResult Remove(const std::string& path);
    // Renames, replacing a file at `to`; falls back to copy and remove across file systems.
    static IoResult Move(const std::string& from, const std::string& to);
    // Names (not paths) of the regular files directly in `directory`, sorted; an extension like
    // ".json" keeps only the names ending in it.
    static std::vector<std::string> ListFiles(const std::string& directory, std::string_view extension = {});
};

}  // namespace gf
