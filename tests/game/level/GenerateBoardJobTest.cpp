// SPDX-License-Identifier: MIT
#include "game/level/GenerateBoardJob.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace gf::test {
namespace {

// Runs the board generator from fixed seeds and checks its layouts with scans that share no code
// with the job. MakeJob prepares a job that still needs Execute, while FromRows supplies a ready
// board so HasMatchableSwap can be asked about it directly. The order of checks matters:
// SomeSwapMakesALine tells something only about a board that HasLine has already found free of
// lines.
GenerateBoardJob MakeJob(uint32_t seed, int width = 8, int height = 10,
                         std::vector<int> colours = {0, 1, 2, 3, 4}) {
    GenerateBoardJob job;
    job.Width = width;
    job.Height = height;
    job.Random = XorShift32(seed);
    job.NormalItemTypes = std::move(colours);
    return job;
}

// A job over a board drawn as text, top row first; '.' is -1.
GenerateBoardJob FromRows(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long.
    GenerateBoardJob job;
    job.Height = static_cast<int>(rows.size());
    job.Width = static_cast<int>(rows[0].size());
    job.Board.resize(static_cast<size_t>(job.Width * job.Height));
    for (int y = 0; y < job.Height; ++y) {
        for (int x = 0; x < job.Width; ++x) {
            // Text runs downwards and y runs upwards, so the row index is flipped. In {"0010",
            // "1203"} the 3 is at (3,0), index 3, and the top row fills indices 4 to 7. Ids are
            // single digits.
            const char c = rows[static_cast<size_t>(job.Height - 1 - y)][static_cast<size_t>(x)];
            job.Board[static_cast<size_t>(x + y * job.Width)] = c == '.' ? -1 : c - '0';
        }
    }
    return job;
}

TEST(XorShift32Test, MatchesTheReferenceStream) {
    XorShift32 random(1);
    EXPECT_EQ(random.state(), 270369u);  // seeding advances once
    // The draw scales the current state and advances afterwards: 270369 * 5 is far below 2^32, so
    // this one gives 0, and the next draw works on 67634689.
    EXPECT_EQ(random.NextBelow(5), static_cast<uint32_t>((270369ull * 5) >> 32));
    EXPECT_EQ(random.state(), 67634689u);
    EXPECT_EQ(random.NextBelow(1u << 31), 67634689u >> 1);
}

TEST(XorShift32Test, ZeroSeedDoesNotStallTheStream) {
    // Xorshift maps zero to zero, so a state of 0 would repeat forever.
    XorShift32 random(0);
    EXPECT_NE(random.state(), 0u);
}

// Independent of the job's own checks: scans every row, column and 2 x 2 block.
bool HasLine(const GenerateBoardJob& job) {
    for (int x = 0; x < job.Width; ++x) {
        for (int y = 0; y < job.Height; ++y) {
            const int a = job.At(x, y);
            if (x + 2 < job.Width && a == job.At(x + 1, y) && a == job.At(x + 2, y)) return true;
            if (y + 2 < job.Height && a == job.At(x, y + 1) && a == job.At(x, y + 2)) return true;
        }
    }
    return false;
}

bool HasSquare(const GenerateBoardJob& job) {
    for (int x = 0; x + 1 < job.Width; ++x) {
        for (int y = 0; y + 1 < job.Height; ++y) {
            const int a = job.At(x, y);
            if (a == job.At(x + 1, y) && a == job.At(x, y + 1) && a == job.At(x + 1, y + 1)) return true;
        }
    }
    return false;
}

// Tries each cell with its right and upper neighbour, which covers each adjacent pair once. The
// job is taken by value, so the caller's board stays as it was. HasLine scans the whole board, so
// a line already present would make the answer true for any swap.
bool SomeSwapMakesALine(GenerateBoardJob job) {
    for (int x = 0; x < job.Width; ++x) {
        for (int y = 0; y < job.Height; ++y) {
            const int partners[2][2] = {{x + 1, y}, {x, y + 1}};
            for (const auto& p : partners) {
                if (p[0] >= job.Width || p[1] >= job.Height) continue;
                auto& a = job.Board[static_cast<size_t>(x + y * job.Width)];
                auto& b = job.Board[static_cast<size_t>(p[0] + p[1] * job.Width)];
                std::swap(a, b);
                const bool line = HasLine(job);
                // Undone before returning or going on, so each trial starts from the same board.
                std::swap(a, b);
                if (line) return true;
            }
        }
    }
    return false;
}

TEST(GenerateBoardJobTest, BoardsHaveNoLinesNoSquaresAndAMoveForManySeeds) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // The multiplier is odd, so the wrapped products stay distinct and nonzero while the seeds
        // spread over the 32-bit range.
        GenerateBoardJob job = MakeJob(seed * 2654435761u);
        job.Execute();
        ASSERT_TRUE(job.Succeeded) << "seed " << seed;
        ASSERT_FALSE(HasLine(job) || HasSquare(job)) << "seed " << seed;
        ASSERT_TRUE(SomeSwapMakesALine(job)) << "seed " << seed;
        for (int id : job.Board) ASSERT_TRUE(id >= 0 && id <= 4);
    }
}

TEST(GenerateBoardJobTest, SameSeedSameLayoutOtherSeedOtherLayout) {
    GenerateBoardJob a = MakeJob(42), b = MakeJob(42), c = MakeJob(43);
    a.Execute();
    b.Execute();
    c.Execute();
    EXPECT_EQ(a.Board, b.Board);
    EXPECT_NE(a.Board, c.Board);
}

TEST(GenerateBoardJobTest, ThreeColoursAlwaysFillAndTwoNeverHang) {
    GenerateBoardJob three = MakeJob(7, 8, 10, {0, 1, 2});
    three.Execute();
    EXPECT_TRUE(three.Succeeded);
    EXPECT_FALSE(HasLine(three) || HasSquare(three));

    GenerateBoardJob two = MakeJob(7, 8, 10, {0, 1});
    two.Execute();  // must return; whether it found a board does not matter
    if (two.Succeeded) {
        EXPECT_FALSE(HasLine(two) || HasSquare(two));
    }
}

TEST(GenerateBoardJobTest, MatchableSwapRules) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool expected;
    };
    // In the first case, moving the 1 of 0010 one cell right gives 0001, a line of three zeros.
    // The rows with 5, 9 and '.' have the same shape, so only the refusal to swap that cell makes
    // them false.
    const Case cases[] = {
        {"swap completes a row", {"0010", "1203"}, true},
        {"swap completes a column", {"01", "10", "02"}, true},
        {"nothing lines up", {"0123", "1230"}, false},
        {"id 5 does not swap", {"0050", "1234"}, false},
        {"id 9 does not swap", {"0090", "1234"}, false},
        {"empty cells do not swap", {"00.0", "1234"}, false},
    };
    for (const Case& c : cases) {
        GenerateBoardJob job = FromRows(c.rows);
        EXPECT_EQ(job.HasMatchableSwap(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace gf::test
