// SPDX-License-Identifier: MIT
#include "game/turn/MatchChecker.h"

#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace gf {
namespace {

// Slots per line: both sides of an 11-cell row or column, and more on bigger boards.
size_t LineCapacity(const Board& board) {
    // A line holds the run on both sides of a cell but not the cell itself, so a row needs at most
    // Width - 1 slots and a column Height - 1. A 9 by 12 board gets 11 slots, and a 7 by 7 board
    // still gets 10.
    return static_cast<size_t>(std::max({10, board.Width() - 1, board.Height() - 1}));
}

constexpr Vector2Int kRight{1, 0}, kLeft{-1, 0}, kUp{0, 1}, kDown{0, -1};

Vector2Int Step(ShakeDirection d) {
    switch (d) {
        case ShakeDirection::Right:
            return kRight;
        case ShakeDirection::Up:
            return kUp;
        case ShakeDirection::Left:
            return kLeft;
        case ShakeDirection::Down:
            return kDown;
    }
    // Reached only for a value outside the enum; the zero step then makes a cell its own
    // neighbour.
    return {};
}

// TNT is left out because FindMatchableSwap ranks it separately, before it asks this.
bool IsBoosterShape(MatchType type) {
    return type == MatchType::HorizontalRocket || type == MatchType::VerticalRocket ||
           type == MatchType::LightBall || type == MatchType::Missile;
}

}  // namespace

// Four lines plus the centre cell: 10 slots per line give 41.
size_t MatchChecker::MatchCapacity(const Board& board) { return LineCapacity(board) * 4 + 1; }

MatchChecker::MatchChecker(Board* board) : _board(board) {
    const size_t capacity = LineCapacity(*board);
    // The five lines need equal sizes, because FindExtension swaps the scratch line with a result
    // line and Walk takes slots.size() as its limit.
    for (Line* line : {&_horizontalMatches, &_verticalMatches, &_horizontalExtensions, &_verticalExtensions,
                       &arrayToCheckCopy}) {
        line->slots.resize(capacity);
    }
    matches.reserve(MatchCapacity(*board));
    _found.Matches.reserve(MatchCapacity(*board));
    _itemsToCheckForMatches.Reserve(static_cast<size_t>(board->Width()) *
                                    static_cast<size_t>(board->Height()));
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnItemMovementEnd>(this, &MatchChecker::OnItemMovementEnd);
        _subscribed = true;
    }
}

MatchChecker::~MatchChecker() { TearDown(); }

// The flag is dropped first, so the destructor can follow an explicit call without removing the
// handler twice.
void MatchChecker::TearDown() {
    if (!_subscribed) return;
    _subscribed = false;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnItemMovementEnd>(this, &MatchChecker::OnItemMovementEnd);
    }
}

void MatchChecker::AddItemToCheckForMatches(Vector2Int cell) { _itemsToCheckForMatches.Push(cell); }

bool MatchChecker::CheckForMatches() {
    // The count is fixed before the loop, so cells queued while a match is being broadcast wait
    // for the next call.
    const size_t count = _itemsToCheckForMatches.size();
    bool found = false;
    for (size_t i = 0; i < count; ++i) {
        const Vector2Int cell = _itemsToCheckForMatches.Pop();
        if (CheckMatch(cell, false) != MatchType::None) found = true;
    }
    return found;
}

// Compares against _itemID, so CheckMatch has to set that before it walks. An item that is moving,
// exploding or already matching ends a run just as a different id does.
bool MatchChecker::Accepts(Vector2Int cell) const {
    if (!HelperMethods::IsInBoundaries(*_board, cell)) return false;
    const Cell& c = _board->Cells.At(cell.x, cell.y);
    const IBoardItem* item = c.BoardItem();
    if (!item || item->ItemID() != _itemID) return false;
    if (item->IsMoving() || item->IsExploding() || item->IsMatching() || !item->IsMatchable()) return false;
    return !c.IsGettingFilled() && !c.IsGettingEmptied() && !c.IsLocked();
}

// Starts one step past the given cell and adds to what the line already holds. That lets two walks
// in opposite directions build one run, but the line must be cleared before a new search.
void MatchChecker::Walk(Vector2Int from, Vector2Int step, Line& line) const {
    for (Vector2Int cell = from + step; Accepts(cell); cell = cell + step) {
        if (static_cast<size_t>(line.count) == line.slots.size()) return;
        line.slots[static_cast<size_t>(line.count++)] = Match{true, cell};
    }
}

// Walks both ways along the axis from each neighbour and keeps the longest run, without the
// neighbour itself. On a tie the earlier neighbour stays, since the comparison is strict.
void MatchChecker::FindExtension(const Line& neighbours, Vector2Int axis, Line& best) {
    for (int i = 0; i < neighbours.count; ++i) {
        const Vector2Int from = neighbours.slots[static_cast<size_t>(i)].Pos;
        Clear(arrayToCheckCopy);
        Walk(from, axis, arrayToCheckCopy);
        Walk(from, axis * -1, arrayToCheckCopy);
        // Swapping hands the old best to the scratch line, which is cleared before its next use.
        if (arrayToCheckCopy.count > best.count) std::swap(best, arrayToCheckCopy);
    }
    Clear(arrayToCheckCopy);
}

void MatchChecker::Clear(Line& line) const {
    for (Match& slot : line.slots) slot.IsMatch = false;
    line.count = 0;
}

void MatchChecker::SetMatching(Vector2Int cell, bool value) {
    if (IBoardItem* item = _board->Cells.At(cell.x, cell.y).BoardItem()) item->SetIsMatching(value);
}

void MatchChecker::Append(const Line& line, bool checkOnly) {
    for (int i = 0; i < line.count; ++i) {
        const Vector2Int cell = line.slots[static_cast<size_t>(i)].Pos;
        matches.push_back(cell);
        if (!checkOnly) SetMatching(cell, true);
    }
}

// Finds the best shape through the cell. With checkOnly, nothing is flagged or broadcast and the
// cells stay in matches for the caller, who must clear them before the next check. Otherwise the
// items are flagged as matching, the match is broadcast and matches is emptied.
MatchType MatchChecker::CheckMatch(Vector2Int cell, bool checkOnly) {
    IBoardItem* item = HelperMethods::GetItem(*_board, cell);
    if (!item || !item->IsMatchable() || item->IsMoving() || item->IsExploding() || item->IsMatching()) {
        return MatchType::None;
    }
    _itemID = item->ItemID();

    Walk(cell, kRight, _horizontalMatches);
    Walk(cell, kLeft, _horizontalMatches);
    Walk(cell, kUp, _verticalMatches);
    Walk(cell, kDown, _verticalMatches);
    // Extensions run at right angles to the arm they start from: vertical runs off the left and
    // right neighbours here, horizontal runs off the upper and lower ones next.
    FindExtension(_horizontalMatches, kUp, _verticalExtensions);
    FindExtension(_verticalMatches, kRight, _horizontalExtensions);
    // The counts leave out the checked cell, so h = 2 means three in a row and h = 4 means five.
    const int h = _horizontalMatches.count;
    const int v = _verticalMatches.count;
    const int hExt = _horizontalExtensions.count;
    const int vExt = _verticalExtensions.count;

    if (!checkOnly) item->SetIsMatching(true);
    matches.push_back(cell);

    auto appendCrossing = [&] {
        Append(_horizontalMatches, checkOnly);
        Append(_verticalMatches, checkOnly);
        // A side run counts from two cells up, because with the neighbour it starts from it makes
        // three. In a filled block both extensions can hold the same cell, so matches may list it
        // twice.
        if (hExt >= 2) Append(_horizontalExtensions, checkOnly);
        if (vExt >= 2) Append(_verticalExtensions, checkOnly);
    };
    MatchType type = MatchType::None;
    // The branches go from strongest to weakest and the first that fits wins, so a line of five
    // beats any crossing.
    if (h >= 4 || v >= 4) {
        type = MatchType::LightBall;
        appendCrossing();
    } else if ((h >= 2 && (v >= 2 || vExt >= 2)) || (h < 2 && v >= 2 && hExt >= 2)) {
        // Two lines of three that share a cell, even when the checked cell is not the shared one:
        // h = 2, v = 0, vExt = 2 gives 1 + 2 + 2 = 5 cells.
        type = MatchType::TNT;
        appendCrossing();
    } else if (v >= 3) {
        // Four in a column make the rocket of the other axis. A single matching cell at the side
        // is not taken along.
        type = MatchType::HorizontalRocket;
        Append(_verticalMatches, checkOnly);
    } else if (h >= 3) {
        type = MatchType::VerticalRocket;
        Append(_horizontalMatches, checkOnly);
    } else if (h >= 1 && v >= 1 && hExt >= 1 && vExt >= 1 &&
               _horizontalExtensions.slots[0].Pos == _verticalExtensions.slots[0].Pos) {
        // A 2 by 2 square. From (2,2) the arms are (3,2) and (2,3), and both extensions begin at
        // the diagonal (3,3), so appending one of them is enough. Tested before the plain lines,
        // so a square wins over three in a row.
        type = MatchType::Missile;
        Append(_horizontalMatches, checkOnly);
        Append(_verticalMatches, checkOnly);
        Append(_horizontalExtensions, checkOnly);
    } else if (h >= 2) {
        type = MatchType::Normal;
        Append(_horizontalMatches, checkOnly);
    } else if (v >= 2) {
        type = MatchType::Normal;
        Append(_verticalMatches, checkOnly);
    }

    // Walk appends, so leftovers here would be counted in the next check.
    for (Line* line :
         {&_horizontalMatches, &_verticalMatches, &_horizontalExtensions, &_verticalExtensions}) {
        Clear(*line);
    }
    if (checkOnly) return type;

    if (type == MatchType::None) {
        // Takes back the flag set before the shape was known; otherwise the item would be skipped
        // by later checks.
        item->SetIsMatching(false);
    } else {
        // One record reused for every match found: the handler copies what it keeps.
        _found.Matches.assign(matches.begin(), matches.end());
        _found.MatchType = type;
        _found.matchID = _itemID;
        if (EventManager* bus = EventManager::Instance())
            bus->Broadcast<GameEvents::AddMatchToHandle>(_found);
    }
    matches.clear();
    return type;
}

int MatchChecker::GetBoosterCount() const {
    int count = 0;
    for (const Cell& cell : _board->Cells.values()) {
        if (cell.BoardItem() && cell.BoardItem()->IsBooster()) ++count;
    }
    return count;
}

bool MatchChecker::HasNonSwappableItem(int x, int y) const {
    if (!HelperMethods::IsInBoundaries(*_board, x, y)) return false;
    const IBoardItem* item = _board->Cells.At(x, y).BoardItem();
    return item && !item->IsSwappable();
}

// True when the cell has an underlay item or one of its four neighbours holds an item that can't
// be swapped.
bool MatchChecker::IsTargetCell(int x, int y) const {
    if (HelperMethods::IsInBoundaries(*_board, x, y) && _board->Cells.At(x, y).HasUnderLayItem()) return true;
    for (Vector2Int n : HelperMethods::GetFourDirections({x, y})) {
        if (HasNonSwappableItem(n.x, n.y)) return true;
    }
    return false;
}

void MatchChecker::SwapItems(int x1, int y1, int x2, int y2) {
    std::swap(_board->Cells.At(x1, y1), _board->Cells.At(x2, y2));
}

// Tries the item from the second cell in the first one and puts the board back, also when the
// check throws. Only the first cell is checked. Expects matches to be empty on entry.
MatchType MatchChecker::TrySwap(Vector2Int cell, Vector2Int from, std::vector<Vector2Int>& cells) {
    MatchType type = MatchType::None;
    try {
        SwapItems(cell.x, cell.y, from.x, from.y);
        type = CheckMatch(cell, true);
        SwapItems(cell.x, cell.y, from.x, from.y);
    } catch (const std::exception& e) {
        SwapItems(cell.x, cell.y, from.x, from.y);
        LogUtil::LogError(std::string("hint search failed on a try: ") + e.what());
        matches.clear();
        cells.clear();
        return MatchType::None;
    }
    // FindMatchableSwap passes matches itself as the output; clearing it then would wipe the
    // result.
    if (&cells != &matches) {
        cells = matches;
        matches.clear();
    }
    return type;
}

// Scans cell by cell from (0,0) for a swap to suggest. Two adjacent boosters end the search at
// once; otherwise booster shapes rank above plain matches, and plain matches touching a target
// above other ones. match.Matches is filled for merges and booster shapes only.
std::optional<SwapMatch> MatchChecker::FindMatchableSwap(MatchData& match) {
    const int boosterCount = GetBoosterCount();
    std::optional<SwapMatch> booster;
    Vector2Int boosterFoundAt{};
    std::optional<SwapMatch> normal;
    bool normalTouchesTarget = false;
    auto finish = [&](std::optional<SwapMatch> result) {
        matches.clear();
        return result;
    };
    auto takeCells = [&](MatchType type) {
        match.Matches = matches;
        match.MatchType = type;
    };

    for (int y = 0; y < _board->Height(); ++y) {
        for (int x = 0; x < _board->Width(); ++x) {
            for (ShakeDirection direction :
                 {ShakeDirection::Right, ShakeDirection::Up, ShakeDirection::Left, ShakeDirection::Down}) {
                const Vector2Int other = Vector2Int{x, y} + Step(direction);
                if (!HelperMethods::IsInBoundaries(*_board, other)) continue;
                if (!HelperMethods::IsSwappableAt(*_board, {x, y}) ||
                    !HelperMethods::IsSwappableAt(*_board, other)) {
                    continue;
                }
                const IBoardItem* a = _board->Cells.At(x, y).BoardItem();
                const IBoardItem* b = _board->Cells.At(other.x, other.y).BoardItem();
                if (a->IsBooster() && b->IsBooster()) {
                    match.Matches = {{x, y}, other};
                    match.MatchType = MatchType::Merge;
                    return finish(SwapMatch{x, y, direction});
                }
                const MatchType type = TrySwap({x, y}, other, matches);
                // The move is told from the neighbour's side, as its item is the one that
                // completes the match: trying (2,3) to the right yields (3,3) moving left.
                const SwapMatch tried{other.x, other.y, Opposite(direction)};
                if (type == MatchType::Normal && !normalTouchesTarget) {
                    const bool touches = std::any_of(matches.begin(), matches.end(),
                                                     [&](Vector2Int c) { return IsTargetCell(c.x, c.y); });
                    if (touches) {
                        normal = tried;
                        normalTouchesTarget = true;
                        // With four or more boosters on the board, a plain match at a target is
                        // returned at once, even if a booster shape is already held.
                        if (boosterCount > 3) {
                            match.MatchType = MatchType::Normal;
                            return finish(normal);
                        }
                    } else if (!normal) {
                        normal = tried;
                    }
                } else if (type == MatchType::TNT) {
                    // TNT replaces a held shape only if both were found at the same cell. With a
                    // rocket held from (2,3), TNT at (2,3) wins, but TNT at (5,3) returns the
                    // rocket.
                    if (!booster || boosterFoundAt == Vector2Int{x, y}) {
                        takeCells(MatchType::TNT);
                        return finish(tried);
                    }
                    return finish(booster);
                } else if (IsBoosterShape(type)) {
                    if (!booster) {
                        booster = tried;
                        boosterFoundAt = {x, y};
                        takeCells(type);
                    } else if (boosterFoundAt != Vector2Int{x, y}) {
                        // The held shape had the rest of its own cell's directions to be beaten by
                        // TNT; a shape at another cell settles it.
                        return finish(booster);
                    }
                }
                // CheckMatch appends to matches, so it is emptied before the next direction.
                matches.clear();
            }
        }
    }
    if (booster) return finish(booster);
    // Set even when no swap was found, so the caller has to test the returned optional, not the
    // type.
    match.MatchType = MatchType::Normal;
    return finish(normal);
}

}  // namespace gf
