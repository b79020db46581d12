// SPDX-License-Identifier: MIT
#include "game/meta/SaveInspector.h"

#include "engine/json/ObjectSerializer.h"
#include "engine/resources/FileSystem.h"
#include "game/meta/UserDataStore.h"

namespace gf {
namespace {

// Decodes one file; nullopt with a line in `problems` when it is missing or broken.
std::optional<UserData> Read(const std::string& path, std::vector<std::string>& problems) {
    // Checked before reading so that a missing file gets its own message instead of a read error.
    if (!FileSystem::Exists(path)) {
        problems.push_back(path + ": no such file");
        return std::nullopt;
    }
    std::string error;
    const auto bytes = FileSystem::ReadBytes(path, &error);
    if (!bytes) {
        problems.push_back(path + ": cannot be read: " + error);
        return std::nullopt;
    }
    // The store's own decoder is used, so there is no second reader of the format to keep in step.
    auto data = UserDataStore::Decode(*bytes, path, &error);
    if (!data) problems.push_back(path + ": not a user data record: " + error);
    return data;
}

}  // namespace

// Tries the user data file, then the backup, and stops at the first that decodes. Without data
// both files failed and each has left one line in problems; data together with a problem means
// that the backup was used.
SaveInspector::Inspection SaveInspector::Inspect(const std::string& dataDirectory) {
    // The same file names the SaveManager gives its store.
    const UserDataStore store(dataDirectory + "/UserData");
    Inspection inspection;
    for (const std::string& path : {store.FilePath(), store.BackupPath()}) {
        if (auto data = Read(path, inspection.problems)) {
            inspection.data = std::move(data);
            inspection.loadedFrom = path;
            break;
        }
    }
    return inspection;
}

// Problems and warnings go to err, so out receives nothing but the JSON and can be passed on to
// another program.
int SaveInspector::Show(const std::string& dataDirectory, std::ostream& out, std::ostream& err) {
    const Inspection inspection = Inspect(dataDirectory);
    if (!inspection.data) {
        err << "no save that would load in " << dataDirectory << "\n";
        for (const std::string& problem : inspection.problems) err << problem << "\n";
        return 1;
    }
    // Data was found, so a line here can only be about the user data file, with the backup shown
    // in its place.
    for (const std::string& problem : inspection.problems) err << "warning: " << problem << "\n";
    out << ObjectSerializer::Serialize(*inspection.data, 2) << "\n";
    return 0;
}

// The result tells whether some file would load, not whether both are intact: a missing user data
// file beside a good backup gives one warning, "ok" and 0.
int SaveInspector::Check(const std::string& dataDirectory, std::ostream& out, std::ostream& err) {
    const Inspection inspection = Inspect(dataDirectory);
    if (!inspection.data) {
        err << "the save in " << dataDirectory << " would not load:\n";
        for (const std::string& problem : inspection.problems) err << problem << "\n";
        return 1;
    }
    for (const std::string& problem : inspection.problems) {
        // Names the file that was used, since the warning is about a different one.
        err << "warning: " << problem << "; the game loads " << inspection.loadedFrom << "\n";
    }
    out << "ok\n";
    return 0;
}

}  // namespace gf
