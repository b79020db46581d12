// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"
#include "engine/resources/FileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace gf {
namespace {

using ::testing::HasSubstr;

// Runs the "level rate" command inside the test process, once with good arguments and then with
// two ranges it must refuse. The good run is checked twice, through the JSON list on the output
// stream and through the SVG plot it leaves on disk.
TEST(LevelRateTool, JsonListsEveryLevelWithItsFiguresAndThePlotShowsBothBots) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's plot.
    const std::string plot =
        (std::filesystem::temp_directory_path() / ("gleamfall-rate-" + std::to_string(::getpid()) + ".svg"))
            .string();
    std::ostringstream out;
    std::ostringstream err;
    const int code =
        RunTool({"level", "rate", "--levels", "1-3", "--plays", "2", "--json", "--plot", plot}, out, err);
    ASSERT_EQ(code, 0) << err.str();
    const nlohmann::json list = nlohmann::json::parse(out.str());
    // The range includes both ends: 1-3 gives levels 1, 2 and 3, in that order.
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json& level = list[static_cast<size_t>(i)];
        EXPECT_EQ(level.at("level"), i + 1);
        for (const char* key : {"hint_win_rate", "greedy_win_rate"}) {
            EXPECT_GE(level.at(key).get<double>(), 0.0);
            EXPECT_LE(level.at(key).get<double>(), 1.0);
        }
        for (const char* key : {"mean_moves_left", "mean_goals_left", "attempts", "best5_moves_left"})
            EXPECT_TRUE(level.contains(key)) << key;
    }
    const std::string svg = *FileSystem::ReadText(plot);
    EXPECT_THAT(svg, HasSubstr("<svg"));
    EXPECT_EQ(std::count(svg.begin(), svg.end(), '\n') > 5, true);
    EXPECT_THAT(svg, HasSubstr("<polyline"));
    EXPECT_THAT(svg, HasSubstr("hint bot"));
    EXPECT_THAT(svg, HasSubstr("greedy bot"));
    std::filesystem::remove(plot);
}

TEST(LevelRateTool, ABadRangeOrAMissingLevelIsRefused) {
    struct Case {
        const char* levels;
        const char* message;
    };
    // The first range cannot be read at all. The second is a well-formed range of a single level
    // and fails only because level 999 cannot be played; both end with exit code 1.
    for (const Case& c : {Case{"x-3", "--levels 'x-3': expected A-B"},
                          Case{"999-999", "level 999: the level cannot be played"}}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunTool({"level", "rate", "--levels", c.levels, "--plays", "1"}, out, err), 1) << c.levels;
        EXPECT_THAT(err.str(), HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace gf
