// SPDX-License-Identifier: MIT
#include "engine/localization/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TempDirectory.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace gf {
namespace {

// Tables in a folder of their own instead of the shipped assets.
class LocalizationTest : public testing::Test {
protected:
    // Both files are written and the root is set before German is chosen, so lookups find these
    // tables and not the shipped ones. German lacks only_english on purpose: the fallback tests
    // depend on that gap.
    void SetUp() override {
        _assets.Write("localization/default/en.json",
                      R"({"play": "Play", "level": "Level {0}", "only_english": "English only"})");
        _assets.Write("localization/default/de.json", R"({"play": "Spielen", "level": "Level {0}"})");
        Resources::SetAssetsRoot(_assets.path());
        Localization::SetLanguage("de");
    }
    // The root and the language are static state that outlives the fixture, so they are put back
    // for later tests in the same process.
    void TearDown() override {
        Resources::SetAssetsRoot("");
        Localization::SetLanguage("en");
    }

    // Replaces one language's file; the tables are read again.
    void WriteTable(const std::string& language, const std::string& content) {
        _assets.Write("localization/default/" + language + ".json", content);
        // Passing the current language back leaves the choice as it is; the call is made for the
        // reload.
        Localization::SetLanguage(Localization::Language());
    }

    // GoogleTest builds a new fixture for each test, so a table rewritten by one test does not
    // reach the next.
    test::TempDirectory _assets;
};

TEST_F(LocalizationTest, ChosenLanguageWinsAndFormats) {
    EXPECT_EQ(Localization::Get("play"), "Spielen");
    EXPECT_EQ(Localization::Get("default", "play"), "Spielen");
    EXPECT_EQ(Localization::Format("level", 12), "Level 12");
    Localization::SetLanguage("en");
    EXPECT_EQ(Localization::Get("play"), "Play");
}

TEST_F(LocalizationTest, KeyMissingInTheLanguageFallsBackToEnglishWithOneError) {
    test::LogCapture log;
    EXPECT_EQ(Localization::Get("only_english"), "English only");
    // The repeated lookup is what proves the error is logged once per key and not once per call.
    EXPECT_EQ(Localization::Get("only_english"), "English only");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Mentions("localization/default/de.json")) << "names the file that lacks it";
    EXPECT_TRUE(log.Mentions("only_english"));
}

TEST_F(LocalizationTest, KeyMissingEverywhereShowsTheKeyWithOneError) {
    test::LogCapture log;
    EXPECT_EQ(Localization::Get("no_such_key"), "no_such_key");
    EXPECT_EQ(Localization::Get("no_such_key"), "no_such_key");
    // One error, although the key is absent from the German and the English table alike.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Mentions("no_such_key"));
    // The result is the key itself, not "Spielen" or "Play", so the default table does not stand
    // in for an unknown one.
    EXPECT_EQ(Localization::Get("other_table", "play"), "play") << "a table that does not exist";
}

TEST_F(LocalizationTest, BrokenTableIsRefusedNamingFileAndFieldAndEnglishStillWorks) {
    struct BrokenCase {
        const char* content;
        const char* mentions;
    };
    // 300 * 1024 is 307200 bytes, above the file limit of 262144.
    const std::string huge = R"({"play": ")" + std::string(300 * 1024, 'x') + R"("})";
    // 2000 bytes break the limit of 1024 for one text but stay far below the file limit, so this
    // case gets as far as the check on the text.
    const std::string longText = R"({"play": ")" + std::string(2000, 'x') + R"("})";
    const BrokenCase cases[] = {
        {R"({"play": "Spielen",)", "de.json"},
        {R"({"play": 3})", "de.json: play: expected a text, got number"},
        {R"({"play": ["Spielen"]})", "de.json: play: expected a text"},
        {R"(["play"])", "de.json: expected an object"},
        {R"({"Play Now": "Jetzt"})", "de.json: Play Now: expected a key"},
        {huge.c_str(), "de.json: expected at most 262144 bytes"},
        {longText.c_str(), "de.json: play: expected at most 1024 bytes"},
    };
    for (const BrokenCase& c : cases) {
        // A new capture for each case keeps the counts apart. It starts before the table is
        // written, so the refusal is caught whether the file is read at once or at the first
        // lookup.
        test::LogCapture log;
        WriteTable("de", c.content);
        EXPECT_EQ(Localization::Get("play"), "Play") << c.mentions;
        EXPECT_EQ(Localization::Get("only_english"), "English only");
        EXPECT_TRUE(log.Mentions(c.mentions)) << c.mentions;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the refusal only, not every key that falls back";
    }
}

TEST_F(LocalizationTest, BrokenEnglishLeavesTheLanguageAndShowsKeysForTheRest) {
    // One bad entry discards the whole English table, yet German still answers for its own keys. A
    // key that German lacks then has no text left and shows as itself.
    WriteTable("en", R"({"play": 1})");
    EXPECT_EQ(Localization::Get("play"), "Spielen");
    EXPECT_EQ(Localization::Get("only_english"), "only_english");
}

TEST_F(LocalizationTest, FoundTextIsHandedOutWithoutACopy) {
    // Equal addresses mean that both calls refer to one stored string. The next line asks the same
    // of a missing key, whose fallback text must therefore be stored as well.
    EXPECT_EQ(&Localization::Get("play"), &Localization::Get("play"));
    EXPECT_EQ(&Localization::Get("missing"), &Localization::Get("missing"));
}

TEST_F(LocalizationTest, SelectTakesAShippedOverride) {
    // An override goes through the same matching as a device locale: "pt" becomes pt-BR and
    // "de-CH" becomes de.
    Localization::Select(std::string("pt"));
    EXPECT_EQ(Localization::Language(), "pt-BR");
    EXPECT_EQ(Localization::LanguageNumber(), 28);
    Localization::Select(std::string("de-CH"));
    EXPECT_EQ(Localization::Language(), "de");
    EXPECT_EQ(Localization::Get("play"), "Spielen");
}

}  // namespace
}  // namespace gf
