// SPDX-License-Identifier: MIT
#include "engine/localization/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf {
namespace {

// Pins down how TextFormat fills patterns. Apply puts ready-made strings into numbered
// placeholders and leaves whatever it cannot fill as written, Format does the same for numbers and
// texts, and PlaceholderSignature reduces a pattern to its placeholders so that two patterns can
// be compared.
struct FormatCase {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
};

TEST(TextFormat, FillsNumberedPlaceholdersAndLeavesTheRestReadable) {
    // Braces have no escape form: in "{{0}}" the inner {0} is replaced and the outer pair stays,
    // giving "{x}". The 21-digit index exceeds 64 bits and must not wrap round to a valid
    // argument.
    const FormatCase cases[] = {
        {"Level {0}", {"7"}, "Level 7"},
        {"{1} before {0}, {0} again", {"a", "b"}, "b before a, a again"},
        {"{0} +{1}", {"Watch"}, "Watch +{1}"},  // a missing argument stays as written
        {"no placeholders", {"x"}, "no placeholders"},
        {"{", {"x"}, "{"},
        {"}{0", {"x"}, "}{0"},
        {"{{0}}", {"x"}, "{x}"},
        {"{name} {-1} {} {0x}", {"x"}, "{name} {-1} {} {0x}"},
        {"{0000}", {"x"}, "{0000}"},  // longer than any real placeholder
        {"{999999999999999999999}", {"x"}, "{999999999999999999999}"},
        {"Niveau {0}\u00a0!", {"3"}, "Niveau 3\u00a0!"},
        {"", {}, ""},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(TextFormat::Apply(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(TextFormat, FormatsNumbersAndTexts) {
    EXPECT_EQ(TextFormat::Format("{0} of {1}: {2}", 3, std::string("five"), "left"), "3 of five: left");
    EXPECT_EQ(TextFormat::Format("{0}", -12), "-12");
}

TEST(TextFormat, SignatureListsEachPlaceholderOnceInOrder) {
    // {1} occurs first and twice, yet it is listed once and after {0}, so the order is by number.
    // {x} and the lone brace do not count.
    EXPECT_EQ(TextFormat::PlaceholderSignature("{1} and {0}, {1} {x} {"), "{0}{1}");
    EXPECT_EQ(TextFormat::PlaceholderSignature("none"), "");
}

}  // namespace
}  // namespace gf
