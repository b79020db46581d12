// SPDX-License-Identifier: MIT
#include "engine/resources/Paths.h"
#include "engine/resources/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace gf::test {
namespace {

// Runs Paths through a table of sources for the data directory: an explicit folder, then the
// environment variable, then SDL's preference path. Each case also checks that the folder gets
// created and that the file and shared storage paths follow it.
TEST(PathsTest, DataDirectoryPrecedenceAndCreation) {
    TempDirectory dir;
    struct Case {
        const char* name;
        std::string explicitDir;
        std::optional<std::string> env;
        std::string expected;
    };
    const Case cases[] = {
        {"explicit beats env", dir / "explicit", dir / "env", dir / "explicit"},
        {"env alone", "", dir / "env", dir / "env"},
        {"empty env is ignored", dir / "explicit2", "", dir / "explicit2"},
        {"trailing slashes dropped", dir / "slash//", std::nullopt, dir / "slash"},
        {"nested folders created", dir / "a/b/c", dir / "env", dir / "a/b/c"},
        {"SDL preference path", "", std::nullopt, dir / "home/.local/share/gleamfall"},
    };
    ScopedEnv home("HOME", dir / "home");
    // SDL prefers XDG_DATA_HOME to HOME on Linux, so it is cleared to make the last case land in
    // the temporary home.
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    for (const Case& c : cases) {
        // Set or cleared anew for each case, so a value inherited from the shell or an earlier
        // case cannot decide the result.
        ScopedEnv env("GLEAMFALL_DATA_DIR", c.env);
        Paths::SetDataDirectory(c.explicitDir);
        EXPECT_EQ(Paths::DataDirectory(), c.expected) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.name;
        EXPECT_EQ(Paths::DataFile("save.json"), c.expected + "/save.json") << c.name;
        EXPECT_EQ(Paths::SharedStorageDirectory(), c.expected) << c.name;
    }
    // The setting is static and would otherwise name a deleted folder once this test ends.
    Paths::SetDataDirectory("");
}

}  // namespace
}  // namespace gf::test
