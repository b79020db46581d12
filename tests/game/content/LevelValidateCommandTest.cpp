// SPDX-License-Identifier: MIT
#include "ContentTestSupport.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace gf::test {
namespace {

using ::testing::HasSubstr;

// Runs the level file validator on lists of paths and checks the exit code, the report and the
// error text it gives back. Validate hands LevelFiles::ValidateFiles two string streams and
// returns them with the code as one ToolOutput, so each test reads like one run of a command. Good
// paths come from the shipped levels found through Resources, bad ones from the test fixtures.
std::string ShippedLevelPath(int n) { return *Resources::Find("levels/" + std::to_string(n)); }

struct ToolOutput {
    int exitCode;
    std::string out;
    std::string err;
};

ToolOutput Validate(const std::vector<std::string>& files) {
    EnsureItemKinds();
    std::ostringstream out;
    std::ostringstream err;
    const int code = LevelFiles::ValidateFiles(files, out, err);
    return {code, out.str(), err.str()};
}

TEST(LevelValidateCommand, GoodFilesSayOkAndExitZero) {
    std::vector<std::string> files;
    for (int n = 1; n <= 12; ++n) files.push_back(ShippedLevelPath(n));
    const ToolOutput run = Validate(files);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    for (const std::string& file : files) EXPECT_THAT(run.out, HasSubstr(file + ": ok\n"));
}

TEST(LevelValidateCommand, AnyBadFileGivesExitOneAndItsProblemsOnStderr) {
    struct Case {
        const char* file;
        const char* fragment;
    };
    const Case cases[] = {
        {"no_such_level.json", "no_such_level.json: no such file"},
        {"truncated.json", "truncated.json: invalid JSON"},
        {"goal_lengths.json", "goal_lengths.json: GoalSaveData.GoalAmounts: expected as many amounts"},
    };
    // The good file comes first in every run, so a case also shows that a later failure does not
    // take back its ok line. The bad path must appear on the error stream alone.
    for (const Case& c : cases) {
        const std::string good = ShippedLevelPath(1);
        const std::string bad = FixturePath(c.file);
        const ToolOutput run = Validate({good, bad});
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_THAT(run.out, HasSubstr(good + ": ok"));
        EXPECT_THAT(run.out, ::testing::Not(HasSubstr(bad)));
        EXPECT_THAT(run.err, HasSubstr(c.fragment)) << c.file;
    }
}

TEST(LevelValidateCommand, AFolderIsAClearErrorNotACrash) {
    const std::string folder = FixturePath("");
    const ToolOutput run = Validate({folder});
    EXPECT_EQ(run.exitCode, 1);
    // The message has to name the path, so that a folder in a long list of files can be found.
    EXPECT_THAT(run.err, HasSubstr(folder));
}

}  // namespace
}  // namespace gf::test
