// SPDX-License-Identifier: MIT
#include "support/DrawnLevelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace gf::test {
namespace {

using PreLevelBoosterHandOffTest = DrawnLevelFixture;

int Count(const std::vector<std::string>& rows, const std::string& token) {
    int count = 0;
    for (const std::string& row : rows) {
        for (size_t at = row.find(token); at != std::string::npos; at = row.find(token, at + 1)) ++count;
    }
    return count;
}

// The level asks its source once, when the entrance has played, and places what it hands over; with
// nothing to hand over (or no source, as in tools and bots) its own list stays.
TEST_F(PreLevelBoosterHandOffTest, TheSourceIsAskedOnceAfterTheEntranceAndItsBoostersArePlaced) {
    const struct Case {
        const char* name;
        std::optional<std::vector<int>> handed;
        std::vector<int> ownList;
        int tnts, lightBalls;
    } cases[] = {
        {"two handed over", std::vector<int>{100, 103}, {}, 1, 1},
        {"none handed over: the level's own list", std::nullopt, {103}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        int asked = 0;
        bool entranceDone = false;
        level->preLevelBoosters = c.ownList;
        level->preLevelBoosterSource = [&] {
            ++asked;
            entranceDone = level->isInitialized() &&
                           std::abs(level->transform()->position().x - level->initialXPos) < 1e-4f;
            return c.handed;
        };
        Open({"R G B Y R",  //
              "G B Y R G",  //
              "B Y R G B",  //
              "Y R G B Y"},
             {{0, 30}});
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(entranceDone) << "asked only once the board is in place";
        const std::vector<std::string> rows = Rows();
        EXPECT_EQ(Count(rows, "T"), c.tnts) << ::testing::PrintToString(rows);
        EXPECT_EQ(Count(rows, "L"), c.lightBalls) << ::testing::PrintToString(rows);
    }
}

}  // namespace
}  // namespace gf::test
