// SPDX-License-Identifier: MIT
#include "engine/resources/FileSystem.h"
#include "engine/resources/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace gf::test {
namespace {

// Runs the FileSystem functions against real files, with a new TempDirectory for each test or case
// so that nothing carries over. The write tests check both the target and the rest of its folder,
// after success and after failures provoked through file types, permissions and a process limit.
// The read tests cover error texts, file kinds and the size cap, and the last test walks one small
// tree through creation, listing, moving and removal.
TEST(FileSystemTest, AtomicWriteCreatesAndReplacesLeavingOnlyTheTarget) {
    TempDirectory dir;
    const std::string target = dir / "save.json";
    ASSERT_TRUE(FileSystem::WriteFileAtomic(target, std::string_view("first")));
    EXPECT_EQ(FileSystem::ReadText(target), "first");
    // The zero byte would cut the data short if it were handled as a C string, and 255 is the
    // largest byte value.
    const std::vector<uint8_t> bytes = {0, 1, 2, 255};
    ASSERT_TRUE(FileSystem::WriteFileAtomic(target, bytes));
    EXPECT_EQ(FileSystem::ReadBytes(target), bytes);
    // Empty content must still replace the old bytes and leave an existing file: ReadText gives
    // "", not nullopt.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(target, std::string_view()));
    EXPECT_EQ(FileSystem::ReadText(target), "");
    // The whole folder is listed, so a temporary file left beside the target would fail the
    // comparison.
    EXPECT_EQ(FileSystem::ListFiles(dir.path()), std::vector<std::string>{"save.json"});
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::owner_read,
              std::filesystem::perms::owner_read);
}

// Each case makes the write fail in a different step; the old state and the folder must be as before.
TEST(FileSystemTest, FailedAtomicWriteKeepsTheOldFileAndLeavesNoTemporary) {
    struct Case {
        const char* name;
        std::string target;  // relative to the temporary directory
        std::function<void(const TempDirectory&)> prepare;
        // Undoes process-wide changes made by prepare; it runs before the checks so that they work
        // under normal limits.
        std::function<void()> restore;
        bool needsNonRoot = false;
    };
    // Keeps the current limits so that the case lowering them can put back exactly these values.
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    const Case cases[] = {
        {"target is a folder", "save.json", [](const TempDirectory& d) { d.Write("save.json/keep", "kept"); },
         [] {}},
        {"parent is a file", "plain/save.json", [](const TempDirectory& d) { d.Write("plain", "kept"); },
         [] {}},
        {"parent missing", "missing/save.json", [](const TempDirectory&) {}, [] {}},
        {"disk refuses the data", "save.json",
         [&](const TempDirectory& d) {
             // The old file has to be written before the limit drops, so that only the atomic
             // write under test meets it.
             d.Write("save.json", "kept");
             // A write beyond the file size limit raises SIGXFSZ, which ends the process by
             // default. With the signal ignored, the write call returns an error instead.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = oldLimit;
             // Only the soft limit is lowered, which an unprivileged process may raise again up to
             // the hard one. The 4096-byte payload is far over 16 bytes.
             small.rlim_cur = 16;
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &oldLimit);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
        {"read-only folder", "ro/save.json",
         [](const TempDirectory& d) {
             // The file is created first, because the next step takes away write permission on its
             // folder.
             d.Write("ro/save.json", "kept");
             ::chmod((d / "ro").c_str(), 0555);
         },
         [] {}, true},
    };
    const std::string payload(4096, 'n');
    for (const Case& c : cases) {
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes into read-only folders
        TempDirectory dir;
        c.prepare(dir);
        // Takes a snapshot of the tree: folders by path, regular files as path=content, such as a
        // path ending in "save.json=kept". Called before and after the write, it reveals changed
        // content as well as added or missing entries.
        const auto before = [&] {
            std::vector<std::string> listing;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
                const std::string path = entry.path().string();
                listing.push_back(path + (entry.is_regular_file() ? "=" + *FileSystem::ReadText(path) : ""));
            }
            // Directory iteration has no defined order, so both snapshots are sorted before they
            // are compared.
            std::sort(listing.begin(), listing.end());
            return listing;
        };
        const std::vector<std::string> old = before();
        const IoResult result = FileSystem::WriteFileAtomic(dir / c.target, payload);
        c.restore();
        EXPECT_FALSE(result) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        EXPECT_EQ(before(), old) << c.name << ": " << result.error;
        ::chmod((dir / "ro").c_str(), 0755);
    }
}

TEST(FileSystemTest, ReadReportsWhyItFailed) {
    TempDirectory dir;
    std::string error;
    EXPECT_EQ(FileSystem::ReadBytes(dir / "nope.bin", &error), std::nullopt);
    // The message must name the file and give the system's reason, so that a log line alone
    // explains the failure.
    EXPECT_NE(error.find("nope.bin"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_EQ(FileSystem::ReadText(dir.path(), &error), std::nullopt);
}

TEST(FileSystemTest, OnlyRegularFilesUpToTheCapAreRead) {
    TempDirectory dir;
    // Opening a fifo for reading normally blocks until a writer appears, and there is none here,
    // so a plain open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // The link leads to a device that delivers zeros without end, so reading until end of file
    // would not finish.
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_directory(dir / "folder");
    // Sparse: a file one byte over the cap costs no disk.
    { std::ofstream(dir / "huge"); }
    std::filesystem::resize_file(dir / "huge", FileSystem::kMaxReadBytes + 1);
    { std::ofstream(dir / "cap") << std::string(FileSystem::kMaxReadBytes, 'x'); }
    const std::pair<const char*, const char*> refused[] = {
        {"fifo", ": not a regular file"},
        {"zero", ": not a regular file"},
        {"folder", ": not a regular file"},
        {"huge", ": larger than 8388608 bytes"},
    };
    for (const auto& [name, reason] : refused) {
        std::string error;
        EXPECT_FALSE(FileSystem::ReadBytes(dir / name, &error)) << name;
        // The full text is compared, so each file must be refused for its own reason and not
        // merely fail.
        EXPECT_EQ(error, "cannot read " + (dir / name) + reason);
    }
    // The cap is inclusive: 8388608 bytes are read, while the file with one byte more is refused
    // above.
    EXPECT_EQ(FileSystem::ReadText(dir / "cap")->size(), FileSystem::kMaxReadBytes);
}

TEST(FileSystemTest, DirectoriesMovesRemovalAndListing) {
    TempDirectory dir;
    ASSERT_TRUE(FileSystem::CreateDirectories(dir / "a/b/c"));
    EXPECT_TRUE(FileSystem::IsDirectory(dir / "a/b/c"));
    EXPECT_TRUE(FileSystem::CreateDirectories(dir / "a/b/c"));  // already there
    dir.Write("notafolder", "x");
    // A regular file stands where a parent folder is needed, so the call has to fail.
    EXPECT_FALSE(FileSystem::CreateDirectories(dir / "notafolder/sub"));

    dir.Write("a/z.json", "z");
    dir.Write("a/m.txt", "m");
    dir.Write("a/b.json", "b");
    // The names come back sorted and without their folder, and the subfolder "b" is not among
    // them.
    EXPECT_EQ(FileSystem::ListFiles(dir / "a"), (std::vector<std::string>{"b.json", "m.txt", "z.json"}));
    EXPECT_EQ(FileSystem::ListFiles(dir / "a", ".json"), (std::vector<std::string>{"b.json", "z.json"}));
    EXPECT_TRUE(FileSystem::ListFiles(dir / "missing").empty());

    // The target exists already, and the move replaces it: z.json then holds "m".
    ASSERT_TRUE(FileSystem::Move(dir / "a/m.txt", dir / "a/z.json"));
    EXPECT_EQ(FileSystem::ReadText(dir / "a/z.json"), "m");
    EXPECT_FALSE(FileSystem::Exists(dir / "a/m.txt"));
    EXPECT_FALSE(FileSystem::Move(dir / "a/m.txt", dir / "a/other"));

    EXPECT_TRUE(FileSystem::Remove(dir / "a/z.json"));
    EXPECT_FALSE(FileSystem::Exists(dir / "a/z.json"));
    // Removing something that is already gone counts as success, so callers need not check for it
    // first.
    EXPECT_TRUE(FileSystem::Remove(dir / "a/z.json"));
    EXPECT_FALSE(FileSystem::Remove(dir / "a/b"));  // not empty
    EXPECT_TRUE(FileSystem::IsDirectory(dir / "a/b/c"));
}

}  // namespace
}  // namespace gf::test
