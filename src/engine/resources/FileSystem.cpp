// SPDX-License-Identifier: MIT
#include "engine/resources/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace gf {
namespace fs = std::filesystem;

namespace {
// Reads whole files up to a fixed limit, replaces files in one step, and reports failures as
// messages or results. Both read functions share ReadWhole. WriteFileAtomic writes a temporary
// file beside the target, flushes and closes it, renames it over the target and then flushes the
// folder; that order is what keeps the old content intact until the new one is complete. Move uses
// the same read and write when a plain rename cannot cross file systems.
std::string SystemError(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// Closes a POSIX descriptor on every path out.
class FileDescriptor {
public:
    // Takes ownership of the descriptor, negative values included; copying is disabled so that two
    // objects cannot close the same number.
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    // Returns 0 or the errno of close().
    int Close() {
        if (_fd < 0) return 0;
        const int result = ::close(_fd);
        // Forgotten even when close fails, because the number may already belong to another file.
        // A later call, such as the destructor's, then does nothing and returns 0.
        _fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int _fd;
};

// Checks the opened file and then reads it in chunks until the end. An empty file gives an empty
// buffer, not nullopt, and `error` may be null when the caller needs no message.
template <class Buffer>
std::optional<Buffer> ReadWhole(const std::string& path, std::string* error) {
    // Non-blocking so that opening a FIFO without a writer returns at once.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) {
        if (error) *error = SystemError("cannot open", path, errno);
        return std::nullopt;
    }
    const auto tooLarge = [&]() {
        if (error) {
            *error = "cannot read " + path + ": larger than " + std::to_string(FileSystem::kMaxReadBytes) +
                     " bytes";
        }
        return std::nullopt;
    };
    // Asks the open descriptor and not the path, so the answer concerns the very file that is read
    // even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        if (error) *error = SystemError("cannot read", path, errno);
        return std::nullopt;
    }
    // Folders, pipes and devices stop here; their size says nothing about how much a read would
    // return.
    if (!S_ISREG(info.st_mode)) {
        if (error) *error = "cannot read " + path + ": not a regular file";
        return std::nullopt;
    }
    if (static_cast<uint64_t>(info.st_size) > FileSystem::kMaxReadBytes) return tooLarge();
    Buffer buffer;
    char chunk[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0) {
            // A signal interrupted the read before any data came, so it is simply repeated.
            if (errno == EINTR) continue;
            if (error) *error = SystemError("cannot read", path, errno);
            return std::nullopt;
        }
        if (got == 0) break;
        // The file may grow while it is read.
        if (buffer.size() + static_cast<size_t>(got) > FileSystem::kMaxReadBytes) return tooLarge();
        buffer.insert(buffer.end(), chunk, chunk + got);
    }
    return buffer;
}

// write may take fewer bytes than asked: if 60 of 100 go out, the loop continues with the last 40.
// On false, errno still holds the reason for the caller.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The process id separates processes and the atomic counter separates calls within one. Adding to
// the full path keeps the file in the target's folder, since rename works only within one file
// system.
std::string TempNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// "a/b.txt" gives "a", and a bare "b.txt" gives ".", because an empty path cannot be opened.
std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}
}  // namespace

std::optional<std::vector<uint8_t>> FileSystem::ReadBytes(const std::string& path, std::string* error) {
    return ReadWhole<std::vector<uint8_t>>(path, error);
}

std::optional<std::string> FileSystem::ReadText(const std::string& path, std::string* error) {
    return ReadWhole<std::string>(path, error);
}

IoResult FileSystem::WriteFileAtomic(const std::string& path, std::string_view text) {
    return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

IoResult FileSystem::WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temp = TempNameFor(path);
    // O_EXCL makes the call fail if the name exists, so a file left there is not overwritten.
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.valid()) return IoResult::Failure(SystemError("cannot create", temp, errno));

    // Takes the error as a value because Close and unlink may change errno before the message is
    // built.
    const auto fail = [&](const std::string& what, const std::string& subject, int error) {
        fd.Close();
        ::unlink(temp.c_str());
        return IoResult::Failure(SystemError(what, subject, error));
    };
    if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return fail("cannot write", temp, errno);
    // Has to come before the rename; otherwise a power cut could leave the final name on a file
    // whose content never reached the disk.
    if (::fsync(fd.get()) != 0) return fail("cannot flush", temp, errno);
    // Closed by hand to catch write errors that only close reports.
    if (const int error = fd.Close(); error != 0) return fail("cannot close", temp, error);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace", path, errno);

    // Without this the rename itself may not survive a power cut.
    const std::string folder = FolderOf(path);
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened is let pass, and EINVAL means the file system has no flush
    // for folders. A failure returned here comes after the rename, so the new content is already
    // in place.
    if (dir.valid() && ::fsync(dir.get()) != 0 && errno != EINVAL) {
        return IoResult::Failure(SystemError("cannot flush folder", folder, errno));
    }
    return IoResult::Success();
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw for file system errors; a path that cannot be
    // examined counts as absent.
    return fs::exists(path, error);
}

bool FileSystem::IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

IoResult FileSystem::CreateDirectories(const std::string& path) {
    std::error_code error;
    // A folder that already exists is not an error, so repeated calls succeed.
    fs::create_directories(path, error);
    if (error) return IoResult::Failure("cannot create " + path + ": " + error.message());
    return IoResult::Success();
}

IoResult FileSystem::Remove(const std::string& path) {
    std::error_code error;
    // Removing a path that does not exist sets no error and counts as success.
    fs::remove(path, error);
    if (error) return IoResult::Failure("cannot remove " + path + ": " + error.message());
    return IoResult::Success();
}

IoResult FileSystem::Move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return IoResult::Success();
    // EXDEV means the two paths lie on different file systems, the one case where copying helps.
    if (errno != EXDEV) return IoResult::Failure(SystemError("cannot move " + from + " to", to, errno));
    std::string readError;
    const auto bytes = ReadBytes(from, &readError);
    if (!bytes) return IoResult::Failure(readError);
    // The source is removed only after the copy is fully written, so a failure leaves at least one
    // complete file, and both if only the removal fails.
    if (IoResult written = WriteFileAtomic(to, *bytes); !written) return written;
    return Remove(from);
}

std::vector<std::string> FileSystem::ListFiles(const std::string& directory, std::string_view extension) {
    std::vector<std::string> names;
    std::error_code error;
    // Lists this folder only, without descending. A folder that cannot be opened gives an empty
    // list, and an error midway ends the loop with the names found so far.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from the loop's own error, so one entry that cannot be examined is skipped
        // without ending the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        // Compared as a plain suffix, so ".svg" needs its dot to leave out a name like "mysvg"; an
        // empty extension accepts all names.
        if (!extension.empty() && !name.ends_with(extension)) continue;
        names.push_back(std::move(name));
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace gf
