// SPDX-License-Identifier: MIT
#include "engine/resources/Resources.h"
#include "engine/resources/TempDirectory.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gf::test {
namespace {

// Gives each test an assets folder of its own and points the static Resources root at it, clearing
// the root afterwards. The tests write small files whose content says where they lie, then load by
// path and compare, which shows the candidate that won. Further tests cover refused paths, large
// binary content and, without the fixture, how the root itself is chosen.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root lies one level below the temporary directory, which leaves room for files
        // outside the assets.
        _assets = _dir / "assets";
        Resources::SetAssetsRoot(_assets);
    }
    void TearDown() override { Resources::SetAssetsRoot(""); }

    TempDirectory _dir;
    std::string _assets;
};

TEST_F(ResourcesTest, LooksInResourcesThenAssetsAndTriesExtensionsInOrder) {
    _dir.Write("assets/resources/GameData.json", "resources json");
    _dir.Write("assets/resources/GameData.txt", "resources txt");
    _dir.Write("assets/GameData.json", "assets json");
    _dir.Write("assets/levels/7.json", "level 7 json");
    _dir.Write("assets/levels/7.bytes", "level 7 bytes");
    _dir.Write("assets/resources/notes.txt", "resources notes txt");
    _dir.Write("assets/notes.json", "assets notes json");
    _dir.Write("assets/blob.bytes", "blob bytes");
    _dir.Write("assets/blob", "blob bare");
    _dir.Write("assets/resources/plain", "plain bare");
    _dir.Write("assets/levels/8/inside.json", "nested");

    struct Case {
        const char* path;
        std::optional<std::string> content;
    };
    // The folder counts before the extension: "notes" finds resources/notes.txt although
    // assets/notes.json exists. Within a folder .json comes before .bytes and .txt, and "blob"
    // shows .bytes coming before the bare name. A path that names a folder, such as "levels/8",
    // loads nothing.
    const Case cases[] = {
        {"GameData", "resources json"},   {"GameData.txt", "resources txt"},
        {"levels/7", "level 7 json"},     {"levels/7.bytes", "level 7 bytes"},
        {"notes", "resources notes txt"}, {"blob", "blob bytes"},
        {"plain", "plain bare"},          {"levels/8/inside", "nested"},
        {"levels/8", std::nullopt},       {"levels", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::LoadText(c.path), c.content) << c.path;
        const auto bytes = Resources::LoadBytes(c.path);
        // Stops before the comparison below if only one side has a value; when neither has one,
        // there is nothing to compare.
        ASSERT_EQ(bytes.has_value(), c.content.has_value()) << c.path;
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.content) << c.path;
        }
    }
    EXPECT_EQ(Resources::Find("levels/7"), _assets + "/levels/7.json");
    EXPECT_EQ(Resources::Find("GameData"), _assets + "/resources/GameData.json");
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsAreRejected) {
    // This file really exists outside the root, so a path that got out would load "outside"
    // instead of merely finding nothing.
    _dir.Write("x.json", "outside");
    _dir.Write("assets/resources/inside.json", "inside");
    _dir.Write("assets/levels/1.json", "one");
    // Some of these, like "levels//1", would reach an existing file on disk; they are refused for
    // their spelling, whatever they point to.
    for (const char* path : {"../x", "resources/../../x", "levels/../../x", "..", "", "/etc/passwd",
                             "./levels/1", "levels//1", "levels/1/", "levels\\1", "C:/x"}) {
        LogCapture log;
        EXPECT_FALSE(Resources::IsValidPath(path)) << path;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_EQ(Resources::LoadBytes(path), std::nullopt) << path;
        // The capture is new for each path, so this counts the warnings of the three calls above
        // together.
        EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << path;
    }
    // Dots are refused only as a whole segment; inside or at the start of a longer name they are
    // ordinary characters.
    for (const char* path : {"inside", "levels/1", "a..b", "..hidden", "levels/.x"}) {
        EXPECT_TRUE(Resources::IsValidPath(path)) << path;
    }
}

TEST_F(ResourcesTest, BinaryContentLargerThanOneReadComesBackExactly) {
    std::string content(200'000, '\0');
    // The pattern repeats every 251 bytes, which does not divide a power-of-two buffer size, so a
    // lost or doubled block would shift what follows. It also contains zero bytes, the first at
    // index 0.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 7919) % 251);
    _dir.Write("assets/data/big.bytes", content);
    const auto bytes = Resources::LoadBytes("data/big");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
}

TEST(ResourcesRootTest, ExplicitRootBeatsEnvironmentWhichBeatsTheExecutableFolder) {
    {
        ScopedEnv env("GLEAMFALL_ASSETS_DIR", "/from/env");
        EXPECT_EQ(Resources::AssetsRoot(), "/from/env");
        Resources::SetAssetsRoot("/explicit");
        EXPECT_EQ(Resources::AssetsRoot(), "/explicit");
        // An empty root removes the explicit choice, and the environment variable applies again.
        Resources::SetAssetsRoot("");
        EXPECT_EQ(Resources::AssetsRoot(), "/from/env");
    }
    ScopedEnv env("GLEAMFALL_ASSETS_DIR", std::nullopt);
    const std::string root = Resources::AssetsRoot();
    // Either form is accepted, because the result depends on how and where the test program runs.
    EXPECT_TRUE(root == "assets" || root.ends_with("/../assets")) << root;
}

}  // namespace
}  // namespace gf::test
