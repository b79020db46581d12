// SPDX-License-Identifier: MIT
#include "apps/GameApp.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gf {
namespace {

// Hands argument lists straight to ParseGameCommandLine, with string streams standing in for the
// program's output, so no process starts and no window opens. A parse that lets the game run
// leaves exitCode false and its values in options. Help, version and refused values set exitCode
// instead and explain themselves in one of the two streams.
TEST(GameCommandLine, OptionsLandInAppOptions) {
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed =
        ParseGameCommandLine({"--headless", "--frames", "12", "--data-dir", "saves here", "--seed",
                              "18446744073709551615", "--screenshot", "shot.png"},
                             out, err);
    ASSERT_FALSE(parsed.exitCode) << err.str();
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 12);
    EXPECT_EQ(parsed.options.dataDir, "saves here");
    // This is 2^64 - 1, the largest unsigned 64-bit value. A parser that went through a signed or
    // narrower type, or a double, would lose it.
    EXPECT_EQ(parsed.options.seed, 18446744073709551615ull);
    EXPECT_EQ(parsed.options.screenshotPath, "shot.png");
}

TEST(GameCommandLine, DefaultsOpenAWindowAndRunUntilQuit) {
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed = ParseGameCommandLine({}, out, err);
    ASSERT_FALSE(parsed.exitCode);
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 0);
    EXPECT_TRUE(parsed.options.dataDir.empty());
    EXPECT_FALSE(parsed.options.seed.has_value());
    EXPECT_TRUE(parsed.options.screenshotPath.empty());
}

TEST(GameCommandLine, SeedZeroIsASeedNotAnAbsentOne) {
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed = ParseGameCommandLine({"--seed", "0"}, out, err);
    // An empty optional compares unequal to 0u, so this fails if zero is ever taken to mean that
    // no seed was given.
    EXPECT_EQ(parsed.options.seed, 0u);
}

TEST(GameCommandLine, LangTakesAShippedLanguageOrALocaleNamingOne) {
    // One exact tag, one bare language that resolves to its shipped regional form, and one region
    // that falls back to the plain language.
    const std::pair<const char*, const char*> accepted[] = {{"de", "de"}, {"pt", "pt-BR"}, {"fr-CA", "fr"}};
    for (const auto& [tag, language] : accepted) {
        std::ostringstream out;
        std::ostringstream err;
        const ParsedCommandLine parsed = ParseGameCommandLine({"--lang", tag}, out, err);
        ASSERT_FALSE(parsed.exitCode) << tag << ": " << err.str();
        EXPECT_EQ(parsed.options.language, language) << tag;
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_FALSE(ParseGameCommandLine({}, out, err).options.language) << "unset follows the device";
    EXPECT_EQ(ParseGameCommandLine({"--lang", "ja"}, out, err).exitCode, kExitBadOptions);
    EXPECT_NE(err.str().find("pt-BR"), std::string::npos) << "the refusal lists the languages: " << err.str();
}

TEST(GameCommandLine, HelpAndVersionExitAtOnceWithZero) {
    for (const char* flag : {"--help", "-h", "--version"}) {
        std::ostringstream out;
        std::ostringstream err;
        const ParsedCommandLine parsed = ParseGameCommandLine({flag}, out, err);
        // Text the user asked for belongs on the output stream; the error stream stays empty.
        EXPECT_EQ(parsed.exitCode, 0) << flag;
        EXPECT_FALSE(out.str().empty()) << flag;
        EXPECT_TRUE(err.str().empty()) << flag;
    }
}

}  // namespace
}  // namespace gf
