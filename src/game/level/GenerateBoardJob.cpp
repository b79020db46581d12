// SPDX-License-Identifier: MIT
#include "game/level/GenerateBoardJob.h"

#include <cstddef>
#include <utility>

namespace gf {
namespace {

// Ids that never take part in a swap.
bool IsUnswappable(int id) { return id < 0 || id == 5 || id == 9; }

constexpr int kDirections[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // up, right, down, left

}  // namespace

// Draws whole boards until one passes both Fill and HasMatchableSwap. Without item types, or with
// a zero dimension, it returns at once with Succeeded false.
void GenerateBoardJob::Execute() {
    Board.assign(static_cast<std::size_t>(Width * Height), -1);
    Succeeded = false;
    if (NormalItemTypes.empty() || Width <= 0 || Height <= 0) return;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (Fill() && HasMatchableSwap()) {
            Succeeded = true;
            return;
        }
    }
}

// Fills column by column from y = 0 upwards, so the left and lower neighbours that Rejected reads
// already belong to this attempt.
bool GenerateBoardJob::Fill() {
    const auto count = static_cast<uint32_t>(NormalItemTypes.size());
    for (int x = 0; x < Width; ++x) {
        for (int y = 0; y < Height; ++y) {
            int draws = 0;
            int id;
            do {
                // The 65th draw for one cell ends the attempt. Random is not reseeded, so the next
                // attempt carries on from its current state.
                if (++draws > kMaxDrawsPerCell) return false;
                id = NormalItemTypes[Random.NextBelow(count)];
            } while (Rejected(x, y, id));
            Cell(x, y) = id;
        }
    }
    return true;
}

bool GenerateBoardJob::Rejected(int x, int y, int id) const {
    // Testing the square with (x, y) as its top right corner is enough, because that corner is the
    // last of the four to be filled.
    if (x > 0 && y > 0 && id == At(x, y - 1) && id == At(x - 1, y) && id == At(x - 1, y - 1)) return true;
    if (x >= 2 && id == At(x - 1, y) && id == At(x - 2, y)) return true;
    if (y >= 2 && id == At(x, y - 1) && id == At(x, y - 2)) return true;
    return false;
}

// Tries each cell with its neighbours: in the row 1 1 2 1, swapping x = 2 and x = 3 gives 1 1 1 2,
// a line.
bool GenerateBoardJob::HasMatchableSwap() {
    for (int x = 0; x < Width; ++x) {
        for (int y = 0; y < Height; ++y) {
            for (const auto& d : kDirections) {
                const int nx = x + d[0];
                const int ny = y + d[1];
                if (nx < 0 || nx >= Width || ny < 0 || ny >= Height) continue;
                if (IsUnswappable(At(x, y)) || IsUnswappable(At(nx, ny))) continue;
                std::swap(Cell(x, y), Cell(nx, ny));
                const bool matches = IsPartOfLine(x, y) || IsPartOfLine(nx, ny);
                // Undone before the result is used, so Board is left unchanged either way.
                std::swap(Cell(x, y), Cell(nx, ny));
                if (matches) return true;
            }
        }
    }
    return false;
}

// Tests the cell as the middle and as either end of a line, with bounds checked before At is
// called.
bool GenerateBoardJob::IsPartOfLine(int x, int y) const {
    const int a = At(x, y);
    if (x >= 1 && x < Width - 1 && a == At(x - 1, y) && a == At(x + 1, y)) return true;
    if (y >= 1 && y < Height - 1 && a == At(x, y - 1) && a == At(x, y + 1)) return true;
    if (x >= 2 && a == At(x - 1, y) && a == At(x - 2, y)) return true;
    if (x < Width - 2 && a == At(x + 1, y) && a == At(x + 2, y)) return true;
    if (y >= 2 && a == At(x, y - 1) && a == At(x, y - 2)) return true;
    if (y < Height - 2 && a == At(x, y + 1) && a == At(x, y + 2)) return true;
    return false;
}

}  // namespace gf
