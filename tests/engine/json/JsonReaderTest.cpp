// SPDX-License-Identifier: MIT
#include "engine/json/Json.h"
#include "engine/json/SampleRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace gf::test {
namespace {

// Checks how JSON text becomes a typed record and how each kind of bad input is reported. Text is
// first checked for size and nesting, then parsed, then read field by field, and a failure at any
// of these stages arrives as a JsonError that starts with the file name given by the caller. Most
// tests are tables of inputs with expected messages, run through one loop that records a failure
// and goes on. The last test goes the other way, writing a record and reading it back.
TEST(JsonReaderTest, MissingFieldsKeepTheRecordDefaults) {
    const auto save =
        ParseJson<SampleSave>(R"({"currentLevel": 4, "boards": [{"moveCount": 9}]})", "save.json");
    EXPECT_EQ(save.currentLevel, 4);
    EXPECT_EQ(save.playerName, "player");
    EXPECT_FLOAT_EQ(save.volume, 0.8f);
    ASSERT_EQ(save.boards.size(), 1u);
    EXPECT_EQ(save.boards[0].moveCount, 9);
    // The board object is present but names no tint, so defaults also apply inside array elements.
    EXPECT_EQ(save.boards[0].tint, Tint::Red);
    EXPECT_FALSE(save.pendingReward.has_value());
}

TEST(JsonReaderTest, AcceptsEquivalentSpellings) {
    const auto save = ParseJson<SampleSave>(
        R"({"currentLevel": 3.0, "coins": 9007199254740993, "volume": 1, "pendingReward": {"item": "x"},
            "rewardsByLevel": {"-2": {"amount": 5}}, "counters": {"a": 1}})",
        "save.json");
    // A number written with a fraction is accepted for an integer field as long as its value is
    // whole; 2.5 is refused in the error table below.
    EXPECT_EQ(save.currentLevel, 3);
    // This is 2^53 + 1, which a double cannot hold. Reading it by way of a double would give
    // 9007199254740992.
    EXPECT_EQ(save.coins, 9007199254740993);
    EXPECT_FLOAT_EQ(save.volume, 1.f);
    ASSERT_TRUE(save.pendingReward.has_value());
    EXPECT_EQ(save.pendingReward->item, "x");
    // JSON object keys are text, so "-2" has to be converted to the map's integer key.
    EXPECT_EQ(save.rewardsByLevel.at(-2).amount, 5);
    EXPECT_EQ(save.counters.at("a"), 1);

    // An explicit null is allowed for an optional field and leaves it empty, while a null for
    // playerName is an error.
    const auto cleared = ParseJson<SampleSave>(R"({"pendingReward": null})", "save.json");
    EXPECT_FALSE(cleared.pendingReward.has_value());
}

TEST(JsonReaderTest, BadInputNamesFileFieldAndExpectation) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message gives the path to the value, what was expected and what was found. Range rows
    // go just past or far past a type: 9223372036854775808 is one more than a 64-bit signed
    // integer holds. In the repeated key row, "03" and "3" both mean 3; the parsed object keeps
    // its keys sorted as text, so "03" is read first and "3" is the one reported. For cells, dims
    // [2, 2] call for 2 * 2 = 4 values.
    const Case cases[] = {
        {R"({"currentLevel": "3"})", "currentLevel: expected an integer, got a string"},
        {R"({"boards": [{"moveCount": 1}, {"moveCount": "x"}]})",
         "boards[1].moveCount: expected an integer, got a string"},
        {R"({"boards": [{"tint": 1}]})",
         "boards[0].moveCount: expected an integer, got nothing (required field missing)"},
        {R"({"currentLevel": 2.5})", "currentLevel: expected an integer, got 2.5"},
        {R"({"currentLevel": 3000000000})",
         "currentLevel: expected an integer in [-2147483648, 2147483647], got 3000000000"},
        {R"({"currentLevel": -1e30})",
         "currentLevel: expected an integer in [-2147483648, 2147483647], got -1e+30"},
        {R"({"coins": 9223372036854775808})",
         "coins: expected an integer in [-9223372036854775808, 9223372036854775807], got "
         "9223372036854775808"},
        {R"({"volume": "loud"})", "volume: expected a number, got a string"},
        {R"({"volume": 1e300})", "volume: expected a number in the range of float, got 1e+300"},
        {R"({"tutorialDone": 1})", "tutorialDone: expected a boolean, got an integer"},
        {R"({"playerName": null})", "playerName: expected a string, got null"},
        {R"({"boards": {}})", "boards: expected an array, got an object"},
        {R"({"boards": [7]})", "boards[0]: expected an object, got an integer"},
        {R"({"flags": [true, "no"]})", "flags[1]: expected a boolean, got a string"},
        {R"({"rewardsByLevel": {"x": {}}})", R"(rewardsByLevel["x"]: expected an integer key, got "x")"},
        {R"({"rewardsByLevel": {"4 ": {}}})", R"(rewardsByLevel["4 "]: expected an integer key, got "4 ")"},
        {R"({"rewardsByLevel": {"3": {}, "03": {}}})",
         R"(rewardsByLevel["3"]: expected a key not used before in this map, got a repeated key "3")"},
        {R"({"rewardsByLevel": {"4": {"amount": true}}})",
         R"(rewardsByLevel["4"].amount: expected an integer, got a boolean)"},
        {R"({"rewardsByLevel": [1]})",
         "rewardsByLevel: expected an object or an array of {\"key\", \"value\"} "
         "pairs, got an array"},
        {R"({"pendingReward": {"chance": [0.5]}})", "pendingReward.chance: expected a number, got an array"},
        {R"({"boards": [{"moveCount": 1, "cells": {"$rank": 2, "dims": [2, 2], "values": [1, 2, 3]}}]})",
         "boards[0].cells.values: expected 4 values for dims [2, 2], got 3"},
        {R"({"boards": [{"moveCount": 1, "cells": {"$rank": 2, "dims": [2, -1], "values": []}}]})",
         "boards[0].cells.dims[1]: expected a size of at least 0, got -1"},
        {R"([])", "(root): expected an object, got an array"},
        {R"({"boards": [{"moveCount": 0}]})", "boards[0].moveCount: expected at least 1 move, got 0"},
        {R"({"boards": [{"moveCount": 3, "tint": 7}]})",
         "boards[0].tint: expected a tint from 0 to 2, got 7"},
        {R"({"boards": [{"moveCount": 3, "note": 7}]})", "boards[0].note: expected a string, got an integer"},
    };
    for (const Case& c : cases) {
        try {
            (void)ParseJson<SampleSave>(c.json, "levels/3.json");
            // Unlike a fatal failure, this lets the remaining rows run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const JsonError& e) {
            // Building a std::string makes this compare the text and not two pointers. The whole
            // message is compared, so any change of wording has to be made here too.
            EXPECT_EQ(e.what(), std::string("levels/3.json: ") + c.message) << c.json;
            EXPECT_EQ(e.file(), "levels/3.json");
        }
    }
}

TEST(JsonReaderTest, TextThatIsNotJsonIsReportedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Columns count from 1. The unfinished object has 17 characters, so its error is at column 18,
    // just past the end; in the next row the closing brace after the comma is the ninth character.
    // The byte 0xff cannot begin UTF-8 text and fails at once.
    const Case cases[] = {
        {"", "line 1, column 1"},
        {"{\"currentLevel\": ", "line 1, column 18"},
        {"{\"a\": 1,}", "line 1, column 9"},
        {"\xff\xfe", "line 1, column 1"},
        {"{\"volume\": 1e999}", "number overflow parsing '1e999'"},
    };
    for (const Case& c : cases) {
        try {
            (void)ParseJson<SampleSave>(c.text, "GameData.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const JsonError& e) {
            const std::string message = e.what();
            // Only the start and the reason are checked, as the words between them come from the
            // JSON library.
            EXPECT_TRUE(message.starts_with("GameData.json: invalid JSON: ")) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            // The text failed before any record was read, so there is no field to name.
            EXPECT_EQ(e.field(), "");
        }
    }
}

TEST(JsonReaderTest, DeepOrHugeTextIsRefusedBeforeItIsParsed) {
    // Opens `depth` arrays and closes them again, so 3 gives "[[[]]]".
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit itself is still accepted; the table below starts one level above it.
    EXPECT_NO_THROW((void)ParseJson(nested(kMaxJsonDepth), "a.json"));
    // Brackets inside strings, escaped quotes included, do not nest.
    EXPECT_EQ(ParseJson<SampleSave>(R"({"playerName": "\")" + nested(100) + "\"}", "a.json").playerName,
              "\"" + nested(100));
    struct Case {
        std::string text;
        const char* message;
    };
    // Offsets count from 0, so the 65th bracket is at byte 64. In the second row 22 characters
    // come first and already open 3 levels, so the 62nd bracket reaches level 65 at byte 22 + 61 =
    // 83. The last row is blank text, one byte over the size limit, and is refused for its length
    // alone.
    const Case cases[] = {
        {nested(kMaxJsonDepth + 1), "a.json: invalid JSON: nested deeper than 64 levels at byte 64"},
        {R"({"boards": [{"cells": )" + nested(100000) + "}]}",
         "a.json: invalid JSON: nested deeper than 64 levels at byte 83"},
        {std::string(kMaxJsonBytes + 1, ' '), "a.json: invalid JSON: expected at most 8388608 bytes, got 8388609"},
    };
    for (const Case& c : cases) {
        try {
            (void)ParseJson<SampleSave>(c.text, "a.json");
            // Only the beginning is printed, as these texts run to as much as 8 MiB.
            ADD_FAILURE() << "accepted " << c.text.substr(0, 40);
        } catch (const JsonError& e) {
            EXPECT_EQ(e.what(), std::string(c.message));
        }
    }
}

TEST(JsonReaderTest, ErrorsShowLongOrNestedValuesOnlyInPart) {
    const std::string longKey(5000, 'k');
    // A long string is cut to its first 60 characters, followed by its full length. The cut form
    // is expected twice in one message, in the path and as the value found, so a huge key cannot
    // flood the error.
    const std::string shown = "\"" + std::string(60, 'k') + "\"... (5000 characters)";
    // Flat arrays such as [1,2,3] are shown in full, but an array that holds other arrays is only
    // called "an array".
    const std::pair<std::string, std::string> cases[] = {
        {R"({"rewardsByLevel": {")" + longKey + R"(": {}}})",
         "rewardsByLevel[" + shown + "]: expected an integer key, got " + shown},
        {R"({"boards": [{"moveCount": 1, "cells": {"$rank": [[2]], "dims": [1, 1], "values": [1]}}]})",
         "boards[0].cells.$rank: expected 2, got an array"},
        {R"({"boards": [{"moveCount": 1, "cells": {"$rank": 2, "dims": [[1], [1], [1]], "values": [1]}}]})",
         "boards[0].cells.dims: expected an array [width, height], got an array"},
        {R"({"boards": [{"moveCount": 1, "cells": {"$rank": 2, "dims": [1, 2, 3], "values": [1]}}]})",
         "boards[0].cells.dims: expected an array [width, height], got [1,2,3]"},
    };
    for (const auto& [json, message] : cases) {
        try {
            (void)ParseJson<SampleSave>(json, "a.json");
            ADD_FAILURE() << "accepted " << json.substr(0, 60);
        } catch (const JsonError& e) {
            EXPECT_EQ(e.what(), "a.json: " + message);
        }
    }
}

TEST(JsonReaderTest, PlainWriteReadsBackTheSameRecord) {
    const SampleSave save = MakeSampleSave();
    const nlohmann::json written = WriteJson(save);
    // Plain JSON keeps integer-keyed maps as objects with decimal keys and has no type tags.
    EXPECT_TRUE(written["rewardsByLevel"].is_object());
    // The integer key -1 is written as the text "-1", the same form the reader turns back into a
    // number.
    EXPECT_EQ(written["rewardsByLevel"]["-1"]["item"], "bomb");
    EXPECT_FALSE(written.contains("$type"));
    // Going through dump() and parse() takes the record through real text, so number formatting
    // and escaping are covered as well as the in-memory conversion.
    EXPECT_EQ(ReadJson<SampleSave>(nlohmann::json::parse(written.dump()), "save.json"), save);
}

}  // namespace
}  // namespace gf::test
