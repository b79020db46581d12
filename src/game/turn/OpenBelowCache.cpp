// SPDX-License-Identifier: MIT
#include "game/turn/OpenBelowCache.h"

#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"

#include <algorithm>

namespace gf {

// Answers whether a column has an opening below a row, building each row's answer from the one
// beneath it and remembering how far up it has got. Whoever alters a cell must call Changed or
// Reset before the next question, or old answers are returned.
OpenBelowCache::OpenBelowCache(const Board& board)
    : _board(board),
      _knownUpTo(static_cast<size_t>(board.Width()), 1),
      _below(static_cast<size_t>(board.Width() * board.Height()), 0) {}

void OpenBelowCache::Reset() { std::fill(_knownUpTo.begin(), _knownUpTo.end(), 1); }

void OpenBelowCache::Changed(int x, int y) {
    int& known = _knownUpTo[static_cast<size_t>(x)];
    // A row's answer depends only on rows below it, so row y itself stays known. With rows known
    // up to 7, a change in row 5 leaves 5 known and has 6 and 7 worked out again.
    known = std::max(1, std::min(known, y));
}

OpenBelowCache::Below OpenBelowCache::Look(int x, int row) const {
    const Cell& cell = _board.Cells.At(x, row);
    const IBoardItem* item = cell.BoardItem();
    if ((!item && !cell.IsLocked()) || cell.IsGettingEmptied() || (item && item->IsExploding()))
        return Below::Open;
    if (item && HelperMethods::HoldsStill(cell, *item)) return Below::HeldStill;
    return Below::Passes;
}

bool OpenBelowCache::SomethingBelow(int x, int y) {
    if (y <= 1) return false;
    const size_t column = static_cast<size_t>(x) * static_cast<size_t>(_board.Height());
    int& known = _knownUpTo[static_cast<size_t>(x)];
    // Rows 0 and 1 have nothing below them to look at.
    _below[column] = _below[column + 1] = 0;
    for (int row = known + 1; row <= y; ++row) {
        const Below look = Look(x, row - 1);
        const size_t at = column + static_cast<size_t>(row);
        _below[at] = look == Below::Open || (look == Below::Passes && _below[at - 1] != 0) ? 1 : 0;
    }
    known = std::max(known, y);
    return _below[column + static_cast<size_t>(y)] != 0;
}

}  // namespace gf
