// SPDX-License-Identifier: MIT
#include "game/meta/UserDataStore.h"

#include "engine/core/Time.h"
#include "engine/json/JsonError.h"
#include "engine/json/ObjectSerializer.h"
#include "game/core/LogUtil.h"

#include <exception>
#include <filesystem>
#include <utility>

namespace gf {

// Loads and saves the user data file, keeping the previous good save as a backup. Load tries the
// main file and then the backup; TryRead keeps the raw bytes it decoded in _lastGood, and Save
// writes those to the backup before it replaces the main file. A file that exists but cannot be
// read sets _unreadable, and Save then refuses until Load or SetBasePath clears it. Without a base
// path, Load returns an empty result and Save fails.
UserDataStore::UserDataStore(std::string basePath) : _basePath(std::move(basePath)) {}

void UserDataStore::SetBasePath(std::string basePath) {
    _basePath = std::move(basePath);
    // Both describe files at the old path; a kept _lastGood would be written as the backup at the
    // new one.
    _lastGood.clear();
    _unreadable.clear();
}

std::optional<UserData> UserDataStore::Decode(const std::vector<uint8_t>& bytes, const std::string& fileName,
                                              std::string* error) {
    try {
        return ObjectSerializer::Deserialize<UserData>(std::span<const uint8_t>(bytes), fileName);
    } catch (const std::exception& e) {
        // The caller may pass null when it does not need the reason.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

UserDataStore::LoadResult UserDataStore::Load() {
    _lastGood.clear();
    _unreadable.clear();
    if (_basePath.empty()) return {};
    RemoveStaleTemporaryFiles();
    const std::string file = FilePath();
    if (FileSystem::Exists(file)) {
        // The file existed a moment ago, so its absence inside TryRead is worth a log line.
        if (auto data = TryRead(file, true)) return {std::move(data), Source::File};
        // Stops before the backup: the main file is still in place and may hold newer progress.
        if (!_unreadable.empty()) return {std::nullopt, Source::Unreadable};
    } else if (!FileSystem::Exists(BackupPath())) {
        // Neither file exists, as on a first run, so nothing is logged.
        return {};
    } else {
        LogUtil::LogError("user data file " + file + " is missing; trying its backup");
    }
    // Reached when the main file was missing, vanished during the read or did not decode. A backup
    // that is absent too is not logged.
    if (auto data = TryRead(BackupPath(), false)) {
        LogUtil::LogError("user data restored from the backup " + BackupPath());
        return {std::move(data), Source::Backup};
    }
    return {};
}

std::optional<UserData> UserDataStore::TryRead(const std::string& path, bool logMissing) {
    std::string error;
    auto bytes = FileSystem::ReadBytes(path, &error);
    if (!bytes) {
        // Checked after the failed read to tell a file that is gone from one that is there but
        // unreadable; only the second blocks saving.
        if (!FileSystem::Exists(path)) {
            if (logMissing) LogUtil::LogError("user data file " + path + " vanished while loading");
            return std::nullopt;
        }
        LogUtil::LogError("user data file " + path + " cannot be read (" + error +
                          "); it is left as it is and this run's progress is not saved");
        _unreadable = error;
        return std::nullopt;
    }
    auto data = Decode(*bytes, path, &error);
    if (!data) {
        // Renaming keeps the damaged bytes from being overwritten by the next save.
        MoveAside(path, error);
        return std::nullopt;
    }
    _lastGood = std::move(*bytes);
    return data;
}

void UserDataStore::RemoveStaleTemporaryFiles() {
    const std::filesystem::path file(FilePath());
    const std::string folder = file.parent_path().string();
    const std::string name = file.filename().string();
    // Left behind by a write that was cut off (the process was killed); never a complete save.
    for (const std::string& entry : FileSystem::ListFiles(folder)) {
        // The second prefix matches the temporaries of the backup. Both start with this store's
        // file name, so other files in the folder stay.
        if (entry.starts_with(name + ".tmp-") || entry.starts_with(name + ".bak.tmp-")) {
            FileSystem::Remove(folder + "/" + entry);
        }
    }
}

void UserDataStore::MoveAside(const std::string& path, const std::string& reason) {
    const std::string stem = path + ".corrupt-" + std::to_string(Time::UnixSeconds());
    std::string target = stem;
    // The stamp has a resolution of one second; a second file in the same second gets "-1", the
    // next "-2".
    for (int n = 1; FileSystem::Exists(target); ++n) target = stem + "-" + std::to_string(n);
    const IoResult moved = FileSystem::Move(path, target);
    if (moved) {
        LogUtil::LogError("user data file " + path + " cannot be decoded (" + reason + "); kept as " +
                          target);
    } else {
        LogUtil::LogError("user data file " + path + " cannot be decoded (" + reason +
                          ") and could not be moved aside: " + moved.error);
    }
}

IoResult UserDataStore::Save(const UserData& data) {
    if (_basePath.empty()) {
        // A store that never started up (a duplicate manager) must not write into the working folder.
        LogUtil::LogError("user data not saved: the save store has no data folder yet");
        return IoResult::Failure("no data folder");
    }
    // Writing now would replace a file whose contents were never seen.
    if (!_unreadable.empty())
        return IoResult::Failure("the user data file could not be read: " + _unreadable);
    std::vector<uint8_t> bytes = ObjectSerializer::SerializeBytes(data);
    // Unchanged data leaves the backup alone. After saving A and then B the backup holds A; saving
    // B again would otherwise overwrite it with B and lose the older state.
    if (!_lastGood.empty() && _lastGood != bytes) {
        // Written first: a crash between the two writes leaves both files holding the last good save.
        if (IoResult backup = FileSystem::WriteFileAtomic(BackupPath(), _lastGood); !backup) {
            // A failed backup is only logged; the main file is still written.
            LogUtil::LogError("user data backup not written: " + backup.error);
        }
    }
    IoResult written = FileSystem::WriteFileAtomic(FilePath(), bytes);
    if (!written) {
        LogUtil::LogError("user data not saved: " + written.error);
        return written;
    }
    // Updated only after the main write succeeded, so after a failure it still holds the last save
    // that was loaded or written.
    _lastGood = std::move(bytes);
    return written;
}

}  // namespace gf
