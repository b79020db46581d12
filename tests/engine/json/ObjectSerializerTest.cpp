// SPDX-License-Identifier: MIT
#include "engine/json/ObjectSerializer.h"
#include "engine/json/SampleRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace gf::test {
namespace {

// Checks ObjectSerializer from three sides. A save that is written and read again must equal the
// original, the written text must match a fixed envelope character for character, and bad input
// must raise a JsonError. That error's text starts with the file name handed to Deserialize,
// followed by the path of the failing field. Comparisons of whole saves rest on the records'
// defaulted operator==, so a field that is lost or changed on the way shows up as inequality.
TEST(ObjectSerializerTest, RoundTripsEveryKindOfField) {
    const SampleSave save = MakeSampleSave();
    // Indentation may change the layout but not the data, so both settings must read back to the
    // same save.
    for (int indent : {-1, 2}) {
        const std::vector<uint8_t> bytes = ObjectSerializer::SerializeBytes(save, indent);
        EXPECT_EQ(ObjectSerializer::Deserialize<SampleSave>(bytes, "user.json"), save);
    }
    // The default save covers what the filled one cannot at its top level: empty vectors and maps
    // and an unset pendingReward.
    const SampleSave empty;
    EXPECT_EQ(ObjectSerializer::Deserialize<SampleSave>(ObjectSerializer::Serialize(empty), "user.json"),
              empty);
}

TEST(ObjectSerializerTest, WritesTheDocumentedEnvelope) {
    SampleBoard board;
    board.moveCount = 5;
    board.tint = Tint::Green;
    board.cells = Grid2D<int>(3, 2, std::vector<int>{1, 2, 3, 4, 5, 6});
    board.locks = {{{2, 1}, 3}};
    // The tag comes first and the other names follow alphabetically, not in the order Fields lists
    // them. An unset optional is written as null rather than left out, and the enum as its number,
    // so Green becomes 1.
    EXPECT_EQ(
        ObjectSerializer::Serialize(board),
        R"({"$type":"SampleBoard","cells":{"$rank":2,"dims":[3,2],"values":[1,2,3,4,5,6]},)"
        R"("locks":[{"key":{"$type":"Cell","x":2,"y":1},"value":3}],"moveCount":5,"note":null,"tint":1})");
    // Row-major, x fastest: (2, 0) is the third value, (0, 1) the fourth.
    EXPECT_EQ(board.cells.At(2, 0), 3);
    EXPECT_EQ(board.cells.At(0, 1), 4);

    // Parsed values are compared here, so spacing and the order of names inside an object do not
    // matter, but array order does. Key -1 precedes 3 because std::map iterates in ascending
    // order. The chances 0.5 and 0.125 are exact in binary, so float and double agree.
    const nlohmann::json save = ObjectSerializer::ToJson(MakeSampleSave());
    EXPECT_EQ(save["rewardsByLevel"], nlohmann::json::parse(R"([
        {"key": -1, "value": {"$type": "Reward", "item": "bomb", "amount": 1, "chance": 0.125}},
        {"key": 3, "value": {"$type": "Reward", "item": "coins", "amount": 100, "chance": 0.5}}])"));
    // "losses" sorts before "wins", which puts it at index 0.
    EXPECT_EQ(save["counters"][0], nlohmann::json::parse(R"({"key": "losses", "value": 2})"));
}

TEST(ObjectSerializerTest, RejectsBadEnvelopesNamingFileAndField) {
    // The inside of a board object without its braces. It carries the required moveCount, since a
    // board lacking it is refused for that, as the last case shows, before the field under test is
    // reached.
    const std::string board = R"("$type": "SampleBoard", "moveCount": 1)";
    struct Case {
        std::string json;
        std::string message;
    };
    // Paths join names with dots and put array positions in brackets. The 65536 by 65536 case
    // needs its product in more than 32 bits: 4294967296 would wrap to 0 there, match the empty
    // values array and be accepted.
    const Case cases[] = {
        {R"({"$type": "Reward"})", R"($type: expected the type tag "SampleSave", got "Reward")"},
        {R"({"currentLevel": 2})", R"($type: expected the type tag "SampleSave", got nothing)"},
        {R"({"$type": 7})", R"($type: expected the type tag "SampleSave", got an integer)"},
        {R"({"$type": "SampleSave", "pendingReward": {"$type": "Cell"}})",
         R"(pendingReward.$type: expected the type tag "Reward", got "Cell")"},
        {R"({"$type": "SampleSave", "boards": [{)" + board +
             R"(, "cells": {"$rank": 2, "dims": [3, 2], "values": [1, 2, 3, 4, 5]}}]})",
         "boards[0].cells.values: expected 6 values for dims [3, 2], got 5"},
        {R"({"$type": "SampleSave", "boards": [{)" + board +
             R"(, "cells": {"$rank": 2, "dims": [65536, 65536], "values": []}}]})",
         "boards[0].cells.values: expected 4294967296 values for dims [65536, 65536], got 0"},
        {R"({"$type": "SampleSave", "boards": [{)" + board + R"(, "cells": {"$rank": 3, "dims": [1, 1]}}]})",
         "boards[0].cells.$rank: expected 2, got 3"},
        {R"({"$type": "SampleSave", "boards": [{)" + board + R"(, "cells": {"$rank": 2, "dims": [1]}}]})",
         "boards[0].cells.dims: expected an array [width, height], got [1]"},
        {R"({"$type": "SampleSave", "boards": [{)" + board + R"(, "cells": [1, 2]}]})",
         R"(boards[0].cells: expected a rank-2 array {"$rank": 2, "dims", "values"}, got an array)"},
        {R"({"$type": "SampleSave", "rewardsByLevel": {"3": {}}})",
         R"(rewardsByLevel: expected an array of {"key", "value"} pairs, got an object)"},
        {R"({"$type": "SampleSave", "rewardsByLevel": [{"key": 3}]})",
         "rewardsByLevel[0].value: expected an object, got nothing (required field missing)"},
        {R"({"$type": "SampleSave", "rewardsByLevel": [{"key": "3", "value": {"$type": "Reward"}}]})",
         "rewardsByLevel[0].key: expected an integer, got a string"},
        {R"({"$type": "SampleSave", "counters": [{"key": "a", "value": 1}, {"key": "a", "value": 2}]})",
         R"(counters[1].key: expected a key not used before in this map, got a repeated key "a")"},
        {R"({"$type": "SampleSave", "boards": [{)" + board +
             R"(, "locks": [{"key": {"x": 1}, "value": 1}]}]})",
         R"(boards[0].locks[0].key.$type: expected the type tag "Cell", got nothing)"},
        {R"({"$type": "SampleSave", "boards": [{"$type": "SampleBoard"}]})",
         "boards[0].moveCount: expected an integer, got nothing (required field missing)"},
    };
    for (const Case& c : cases) {
        try {
            (void)ObjectSerializer::Deserialize<SampleSave>(c.json, "user.json");
            // Reached when nothing was thrown. ADD_FAILURE records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const JsonError& e) {
            // The right side is a std::string, so the texts are compared and not the pointers.
            EXPECT_EQ(e.what(), "user.json: " + c.message) << c.json;
        }
    }
}

TEST(ObjectSerializerTest, BytesThatAreNotJsonAreRejected) {
    const std::vector<uint8_t> bytes = {0x00, 0x7b, 0xff};
    try {
        (void)ObjectSerializer::Deserialize<SampleSave>(bytes, "levels/9.json");
        ADD_FAILURE() << "accepted binary garbage";
    } catch (const JsonError& e) {
        // The prefix alone is checked, because the words after it come from the parser.
        EXPECT_TRUE(std::string(e.what()).starts_with("levels/9.json: invalid JSON: ")) << e.what();
    }
}

}  // namespace
}  // namespace gf::test
