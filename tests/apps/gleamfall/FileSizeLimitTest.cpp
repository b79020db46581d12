// SPDX-License-Identifier: MIT
// A full disk as a file-size limit: writes fail with EFBIG, which the game and the tool must log and
// survive instead of dying of SIGXFSZ.
#include "Subprocess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gf::test {
namespace {

struct LimitedRun {
    const char* name;
    std::vector<std::string> args;  // "DIR" stands for a fresh data folder
    int exitCode;
    const char* says;
};

// Only the program runs under the limit; its output comes back through a pipe.
ProcessResult RunUnderZeroFileSize(std::vector<std::string> argv) {
    argv.insert(argv.begin(), {"/bin/sh", "-c",
                               "out=$( (ulimit -f 0 && exec \"$@\") 2>&1 ); status=$?; "
                               "printf '%s\\n' \"$out\"; exit $status",
                               "sh"});
    return RunProcess(argv, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
}

TEST(FileSizeLimit, WritesFailWithAReasonAndTheProgramGoesOn) {
    const std::vector<LimitedRun> runs = {
        {"the game saving its first save",
         {GLEAMFALL_GAME_BINARY, "--headless", "--frames", "30", "--seed", "1", "--data-dir", "DIR"},
         0,
         "user data not saved"},
        {"the tool writing a level",
         {GLEAMFALL_TOOL_BINARY, "level", "generate", "--seed", "1", "-o", "DIR/level.json"},
         1,
         "level.json"},
    };
    for (const LimitedRun& run : runs) {
        SCOPED_TRACE(run.name);
        const std::string dir = MakeTempDir();
        std::vector<std::string> argv = run.args;
        for (std::string& arg : argv) {
            if (arg.starts_with("DIR")) arg.replace(0, 3, dir);
        }
        const ProcessResult result = RunUnderZeroFileSize(argv);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(result.exitCode, run.exitCode) << result.out;
        EXPECT_NE(result.out.find(run.says), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("File too large"), std::string::npos) << result.out;
    }
}

}  // namespace
}  // namespace gf::test
