// SPDX-License-Identifier: MIT
#pragma once

#include "engine/resources/FileSystem.h"
#include "game/meta/UserData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gf {

// The user data file with its safety net: every write is atomic, the previous good save is kept
// as "<file>.bak", and a file that cannot be decoded is moved aside as "<file>.corrupt-<unix time>"
// (with an error in the log) before the backup is tried. A file that exists but cannot be read
// (no permission, not a regular file) is not corrupt: it is left alone, the backup is not tried and
// nothing is written over it for the rest of the run. Nothing is dropped silently.
class UserDataStore {
public:
    enum class Source { File, Backup, Unreadable, None };
    struct LoadResult {
        std::optional<UserData> data;  // empty: start from a new record
        Source source = Source::None;
    };

    // `basePath` is the file's path without the ".json" extension.
    explicit UserDataStore(std::string basePath = {});

    void SetBasePath(std::string basePath);
    std::string FilePath() const { return _basePath + ".json"; }
    std::string BackupPath() const { return FilePath() + ".bak"; }

    // Does not write anything except moving undecodable files aside.
    LoadResult Load();
    // Keeps the last good save as the backup, then replaces the file atomically. A failed write
    // is logged as an error and leaves the old file in place.
    IoResult Save(const UserData& data);

    // Decodes a user data file's bytes; nullopt (with `error`) when they are not a user data record.
    static std::optional<UserData> Decode(const std::vector<uint8_t>& bytes, const std::string& fileName,
                                          std::string* error = nullptr);

private:
    std::optional<UserData> TryRead(const std::string& path, bool logMissing);
    void RemoveStaleTemporaryFiles();
    void MoveAside(const std::string& path, const std::string& reason);

    std::string _basePath;
    // The bytes of the last save known to decode: what the backup receives on the next change.
    std::vector<uint8_t> _lastGood;
    // Set when the file exists but could not be read: saving would overwrite progress unseen.
    std::string _unreadable;
};

}  // namespace gf
