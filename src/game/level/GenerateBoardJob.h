// SPDX-License-Identifier: MIT
#pragma once

#include "game/level/XorShift32.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gf {

// Fills a flat board with colour ids so that no line of three and no 2 x 2 square exists but
// at least one swap makes a line of three. Runs on a worker thread: it touches only its own
// members.
struct GenerateBoardJob {
    // A fill whose redraws keep failing is started over; this bounds the work of unlucky
    // colour sets (fewer than three colours can paint themselves into a corner).
    static constexpr int kMaxDrawsPerCell = 64;
    static constexpr int kMaxAttempts = 10000;

    int Height = 0;
    int Width = 0;
    std::vector<int> Board;  // index x + y * Width
    XorShift32 Random{0};
    std::vector<int> NormalItemTypes;
    // Set by Execute: the board has a matchable swap (false only when every attempt failed).
    bool Succeeded = false;

    void Execute();

    int At(int x, int y) const { return Board[static_cast<std::size_t>(x + y * Width)]; }
    bool HasMatchableSwap();
    bool IsPartOfLine(int x, int y) const;

private:
    // False when a cell could not be given an id within the draw limit.
    bool Fill();
    bool Rejected(int x, int y, int id) const;
    int& Cell(int x, int y) { return Board[static_cast<std::size_t>(x + y * Width)]; }
};

}  // namespace gf
