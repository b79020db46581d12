// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace gf {
namespace {

using ::testing::HasSubstr;

// Calls the tool's entry point RunTool inside the test process and captures the exit code and both
// streams in a ToolResult. A hand-made move is checked by comparing the JSON dumps of two plays of
// one fixture level, with and without the move. Simulations are checked through their summary
// text.
std::string Fixture(const std::string& name) {
    return std::string(GLEAMFALL_SOURCE_DIR) + "/tests/fixtures/levels/" + name;
}

struct ToolResult {
    int code;
    std::string out;
    std::string err;
};

ToolResult RunCommand(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunTool(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(LevelFileTool, A40By40LevelIsPlayedByHandAndWonByTheBots) {
    const std::string level = Fixture("plain_40x40.json");
    const ToolResult still = RunCommand({"play", "--level-file", level, "--dump", "json"});
    // A swap on the leftmost column that lines up three.
    const ToolResult moved =
        RunCommand({"play", "--level-file", level, "--move", "0,4,right", "--dump", "json"});
    ASSERT_EQ(still.code, 0) << still.err;
    ASSERT_EQ(moved.code, 0) << moved.err;
    const nlohmann::json before = nlohmann::json::parse(still.out);
    const nlohmann::json after = nlohmann::json::parse(moved.out);
    EXPECT_EQ(after.at("width"), 40);
    EXPECT_EQ(after.at("height"), 40);
    // Measured against the untouched play, so the fixture's own move count does not matter: one
    // swap costs exactly one move.
    EXPECT_EQ(after.at("moves_left").get<int>(), before.at("moves_left").get<int>() - 1);
    EXPECT_NE(after.at("items"), before.at("items"));

    for (const char* policy : {"hint", "greedy"}) {
        const ToolResult sim = RunCommand({"sim", "--level-file", level, "--plays", "2", "--policy", policy});
        ASSERT_EQ(sim.code, 0) << policy << ": " << sim.err;
        // The comma closes the number, so "wins 20" could not pass for 2.
        EXPECT_THAT(sim.out, HasSubstr(level + ": plays 2, wins 2,")) << policy;
    }
}

TEST(LevelFileTool, SimReportsABoardWithNoMovePossibleAsItsOwnOutcome) {
    // Colours (x + 2y) mod 4: no swap lines up three, and no booster stands on the board.
    const std::string level = Fixture("no_move_possible.json");
    // Row 0 reads 0 1 2 3 and row 1 reads 2 3 0 1, so a column alternates two colours, such as 0 2
    // 0. The cell between the two 0s has only 1 and 3 beside it, so no sideways swap completes a
    // line.
    for (const char* policy : {"hint", "greedy", "random"}) {
        const ToolResult sim = RunCommand({"sim", "--level-file", level, "--plays", "3", "--policy", policy});
        EXPECT_EQ(sim.code, 3) << policy << ": " << sim.err;
        EXPECT_THAT(sim.out, HasSubstr("plays 3, wins 0,")) << policy;
        // The three plays are neither wins nor losses, so the figure for losses stays at 0.0.
        EXPECT_THAT(sim.out, HasSubstr("goals left on losses 0.0")) << policy << ": not a loss";
        EXPECT_THAT(sim.out, HasSubstr(", no move possible 3\n")) << policy;
    }
}

TEST(LevelFileTool, SimTakesOneSourceOfLevels) {
    const ToolResult both = RunCommand({"sim", "--level", "1", "--level-file", Fixture("plain_40x40.json")});
    EXPECT_NE(both.code, 0);
    const ToolResult none = RunCommand({"sim", "--plays", "1"});
    EXPECT_EQ(none.code, 2);
    EXPECT_THAT(none.err, HasSubstr("--level-file F"));
}

}  // namespace
}  // namespace gf
