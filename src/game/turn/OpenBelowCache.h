// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace gf {

class Board;

// Per column, whether an open cell or one in motion lies below a row before the first item that holds
// still (row 0 is never looked at). Found bottom-up once per column and step, and found again only
// above a cell that changed since: gravity asks it for every resting item of a busy column.
class OpenBelowCache {
public:
    explicit OpenBelowCache(const Board& board);

    // Forgets everything: the board may have changed since the last question.
    void Reset();
    // The cell (x, y) changed; the rows above it must be looked at again.
    void Changed(int x, int y);
    bool SomethingBelow(int x, int y);

private:
    enum class Below : uint8_t { Open, HeldStill, Passes };
    Below Look(int x, int row) const;

    const Board& _board;
    // Per column, the highest row whose answer is known.
    std::vector<int> _knownUpTo;
    // Answers, column by column.
    std::vector<uint8_t> _below;
};

}  // namespace gf
