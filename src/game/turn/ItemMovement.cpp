// SPDX-License-Identifier: MIT
#include "game/turn/ItemMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/LevelGrid.h"
#include "game/core/EventManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace gf {
namespace {

// Each call of MoveItems walks the dirty columns and either starts a fall or moves an item that is
// already falling. StartFall reserves the target through the filling and emptying flags, HandOver
// gives the item to its new cell, and FinishMovement starts the next fall or announces that the
// item rests. The flags are what keeps two items from claiming one cell, so they must change
// together with the items. Cell changes made here are also reported to _openBelow. ShuffleItems is
// a separate path, started from the bus, that swaps items in pairs by tween.
bool IsGap(CellType type) { return type == CellType::BLANK || type == CellType::SHIFTER; }

}  // namespace

// The board must not be null, since the cache is built on it at once. The dirty flags are held by
// reference: the vector must outlive this object and have an entry for each column.
ItemMovement::ItemMovement(Board* b, std::vector<bool>& dirty)
    : board(b), dirtyColumns(dirty), _openBelow(*b) {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnShuffleBoard>(this, &ItemMovement::ShuffleItems);
        _subscribed = true;
    }
}

ItemMovement::~ItemMovement() { TearDown(); }

void ItemMovement::TearDown() {
    if (!_subscribed) return;
    _subscribed = false;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnShuffleBoard>(this, &ItemMovement::ShuffleItems);
    }
}

Cell& ItemMovement::At(int x, int y) const { return board->Cells.At(x, y); }

// A cell whose item is on its way out counts as free, so the item above can follow before the cell
// is empty. An empty cell is free only while no other item has reserved it, and a lock overrides
// both.
bool ItemMovement::IsFree(int x, int y) const {
    const Cell& cell = At(x, y);
    if (cell.IsLocked()) return false;
    return cell.HasItem() ? cell.IsGettingEmptied() : !cell.IsGettingFilled();
}

// Free, and a cell an item can rest in.
bool ItemMovement::IsLandable(int x, int y) const { return !IsGap(At(x, y).CellType()) && IsFree(x, y); }

bool ItemMovement::MoveItems() {
    _openBelow.Reset();
    bool anyBusy = false;
    for (int x = 0; x < board->Width(); ++x) {
        // Falls can mark other columns during this pass. A column to the right is still reached in
        // the same step, one to the left waits for the next.
        if (!dirtyColumns[static_cast<size_t>(x)]) continue;
        bool busy = false;
        bool holdsBlocker = false;
        // Runs from the top row down, so a resting stack loosens one item per step from below.
        // With items in rows 1, 2 and 3 over a hole in row 0, row 1 starts first, row 2 in the
        // next step and row 3 in the one after.
        for (int y = board->Height() - 1; y >= 0; --y) {
            Cell& cell = At(x, y);
            if (IsGap(cell.CellType())) continue;
            // A reserved or locked cell keeps its column dirty, so the column is looked at again
            // once the state has changed.
            if (cell.IsGettingFilled() || cell.IsGettingEmptied() || cell.IsLocked()) busy = true;
            IBoardItem* item = cell.BoardItem();
            if (!item) continue;
            if (item->IsSwapping() || item->IsExploding() || item->IsMatching()) {
                busy = true;
            } else if (item->IsMoving()) {
                MoveItemTowardsTarget(x, y);
                busy = true;
            } else if (HelperMethods::HoldsStill(cell, *item)) {
                if (!item->IsGeneratorItem()) holdsBlocker = true;
            } else if (!cell.IsLocked() && CanFallToAnyDirection(x, y)) {
                busy = true;
            }
        }
        // Items beside a blocker may slide diagonally into the hole under it.
        if (holdsBlocker) {
            if (x > 0) dirtyColumns[static_cast<size_t>(x - 1)] = true;
            if (x + 1 < board->Width()) dirtyColumns[static_cast<size_t>(x + 1)] = true;
        }
        if (busy) {
            anyBusy = true;
        } else {
            dirtyColumns[static_cast<size_t>(x)] = false;
        }
    }
    return anyBusy;
}

bool ItemMovement::CanFallToAnyDirection(int x, int y) {
    // The bottom row and a cell over a BLANK are ends of the road: a diagonal fall is ruled out
    // there too.
    if (y - 1 < 0 || At(x, y - 1).CellType() == CellType::BLANK) return false;
    IBoardItem* item = At(x, y).BoardItem();
    if (!item || HelperMethods::HoldsStill(At(x, y), *item) || item->IsSwapping()) return false;

    // Above a shifter the only way is straight through the run; the sides are not tried.
    if (At(x, y - 1).CellType() == CellType::SHIFTER) {
        const int row = LandingRowBelowShifters(x, y);
        if (row < 0) return false;
        StartFall(x, y, {x, row});
        return true;
    }
    if (IsFree(x, y - 1)) {
        StartFall(x, y, {x, y - 1});
        return true;
    }
    if (_openBelow.SomethingBelow(x, y)) return false;
    // The right side is tried first and wins when both are open.
    for (int tx : {x + 1, x - 1}) {
        if (IsDiagonalAllowed(x, y, tx)) {
            StartFall(x, y, {tx, y - 1});
            return true;
        }
    }
    return false;
}

// Skips the shifters, then goes on down while cells are landable. From row 5 with shifters in rows
// 4 and 3, free cells in rows 2 and 1 and a resting item in row 0, the result is 1. It is -1 when
// the run reaches the bottom or the first cell under it cannot be landed in.
int ItemMovement::LandingRowBelowShifters(int x, int y) const {
    int row = y - 1;
    while (row >= 0 && At(x, row).CellType() == CellType::SHIFTER) --row;
    if (row < 0 || !IsLandable(x, row)) return -1;
    while (row - 1 >= 0 && IsLandable(x, row - 1)) --row;
    return row;
}

bool ItemMovement::IsDiagonalAllowed(int x, int y, int tx) const {
    if (tx < 0 || tx >= board->Width()) return false;
    const Cell& target = At(tx, y - 1);
    // Stricter than IsFree: a cell whose item is just leaving does not qualify for a diagonal
    // fall.
    if (target.HasItem() || target.IsLocked() || IsGap(target.CellType())) return false;
    // The hole must lie under a blocker, so nothing can fill it from above.
    bool underBlocker = false;
    // The first item found from row y upwards decides. If it can fall, it may fill the hole
    // itself; if the column holds none, the hole is not under a blocker.
    for (int row = y; row < board->Height(); ++row) {
        if (const IBoardItem* above = At(tx, row).BoardItem()) {
            underBlocker = HelperMethods::HoldsStill(At(tx, row), *above);
            break;
        }
    }
    if (!underBlocker) return false;
    if (y < board->Height() - 1) {
        const IBoardItem* onTop = At(x, y + 1).BoardItem();
        if (onTop && onTop->IsMoving() && onTop->TargetToMove().x != x) return false;
    }
    // The reservation check stops items on both sides of a hole from sliding into it together.
    return !target.HasItem() && !target.IsGettingFilled();
}

// Only flags and the target are set here; the item still belongs to (x, y) until HandOver. The
// target's column is marked dirty because a diagonal fall can end in one that was at rest.
void ItemMovement::StartFall(int x, int y, Vector2Int target) {
    IBoardItem* item = At(x, y).BoardItem();
    item->SetTargetToMove(target);
    At(target.x, target.y).SetIsGettingFilled(true);
    item->SetIsMoving(true);
    dirtyColumns[static_cast<size_t>(target.x)] = true;
    At(x, y).SetIsGettingEmptied(true);
    _openBelow.Changed(x, y);
}

void ItemMovement::MoveItemTowardsTarget(int x, int y) {
    IBoardItem* item = At(x, y).BoardItem();
    // An item leaving rest goes from 1.5 to 2.0 in its first step, then to 2.5, unless the item
    // below holds it back.
    float speed = item->FallSpeed() + Gravity;
    if (y > 0) {
        // Never catch up with the item falling below.
        const IBoardItem* below = At(x, y - 1).BoardItem();
        // Rows are visited from the top, so this is the speed the lower item had in the previous
        // step.
        if (below && below->IsMoving()) speed = std::min(speed, below->FallSpeed());
    }
    item->SetFallSpeed(speed);

    const Vector2Int target = item->TargetToMove();
    const Vector3 goal(LevelGrid::GetCellCenterLocalVector2(target));
    Transform* node = item->transform();
    const Vector3 offset = goal - node->localPosition;
    const float reach = speed * Time::fixedDeltaTime();
    const float distance = offset.Length();
    // Landing exactly on the goal when it is within reach prevents overshooting, and also keeps a
    // distance of zero out of the division.
    node->localPosition = distance <= reach ? goal : node->localPosition + offset * (reach / distance);

    const float c = LevelGrid::Grid()->cellSize.x;
    const float dx = std::fabs(goal.x - node->localPosition.x);
    const float dy = std::fabs(goal.y - node->localPosition.y);
    const bool inTarget = item->Position() == target;
    const bool targetEmpty = !At(target.x, target.y).HasItem();
    if (dx < c / 20.f && dy < c / 20.f) {
        // Must come before FinishMovement, which looks for the item in the cell it is given.
        if (!inTarget && targetEmpty) HandOver(x, y, item);
        FinishMovement(item->Position());
        return;
    }
    // Hand over early, so the cell above opens while the picture is still falling.
    const float bound = (c + 2.f * c * static_cast<float>(std::abs(target.y - y - 1))) / 2.f;
    // For a fall of one row the term in abs is -2, which makes the bound (c + 4c) / 2 = 2.5c. With
    // rows c apart the item is never that far away, so what it really waits for is an empty
    // target.
    if (!inTarget && dx < bound && dy < bound && targetEmpty) HandOver(x, y, item);
}

// Call only with an empty destination, as both callers check. Clearing the source's item and
// emptying flag leaves it open for the item above.
void ItemMovement::HandOver(int x, int y, IBoardItem* item) {
    const Vector2Int target = item->TargetToMove();
    Cell& source = At(x, y);
    Cell& destination = At(target.x, target.y);
    destination.SetItem(item);
    source.SetIsGettingEmptied(false);
    source.SetItem(nullptr);
    destination.SetIsGettingFilled(false);
    dirtyColumns[static_cast<size_t>(target.x)] = true;
    _openBelow.Changed(x, y);
    _openBelow.Changed(target.x, target.y);
}

void ItemMovement::FinishMovement(Vector2Int at) {
    Cell& cell = At(at.x, at.y);
    cell.SetIsGettingEmptied(false);
    _openBelow.Changed(at.x, at.y);
    IBoardItem* item = cell.BoardItem();
    if (!item) return;
    const Vector2Int target = item->TargetToMove();
    item->transform()->localPosition = Vector3(LevelGrid::GetCellCenterLocalVector2(target));
    At(target.x, target.y).SetIsGettingFilled(false);
    // The next fall starts in the same step and keeps the speed, so a long drop does not pause at
    // each cell. Only an item that stays has its speed reset and is reported.
    const bool fallsOn = CanFallToAnyDirection(at.x, at.y);
    item->SetIsMoving(fallsOn);
    if (fallsOn) return;
    item->SetFallSpeed(kRestingFallSpeed);
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnItemMovementEnd>(at);
}

void ItemMovement::ShuffleItems() {
    std::vector<Vector2Int> cells;
    for (int x = 0; x < board->Width(); ++x) {
        for (int y = 0; y < board->Height(); ++y) {
            const IBoardItem* item = At(x, y).BoardItem();
            if (item && item->IsShuffleAble() && !At(x, y).HasOverLayItem()) cells.push_back({x, y});
        }
    }
    // Pairs need an even number; the last cell collected sits this shuffle out.
    if (cells.size() % 2 == 1) cells.pop_back();
    Random random(Random::Global().NextUInt());
    while (!cells.empty()) {
        const int count = static_cast<int>(cells.size());
        const int i = random.Range(0, count);
        int j = random.Range(0, count);
        while (j == i) j = random.Range(0, count);
        SwapForShuffle(cells[static_cast<size_t>(i)], cells[static_cast<size_t>(j)]);
        // The larger index goes first. With 1 and 3, erasing 1 first would shift the cell at 3 to
        // index 2.
        cells.erase(cells.begin() + std::max(i, j));
        cells.erase(cells.begin() + std::min(i, j));
    }
}

// The cells keep their old items until the tweens end; only the pictures move before that.
void ItemMovement::SwapForShuffle(Vector2Int a, Vector2Int b) {
    IBoardItem* first = At(a.x, a.y).BoardItem();
    IBoardItem* second = At(b.x, b.y).BoardItem();
    const Vector3 firstAt = first->transform()->localPosition;
    const Vector3 secondAt = second->transform()->localPosition;
    Tweens::LocalMove(first->transform(), secondAt, kShuffleDuration)
        .SetEase(Ease::InOutSine)
        .SetUpdate(UpdateMode::Fixed);
    // Both moves take the same time, so the second one's end is when the pair is done.
    Tweens::LocalMove(second->transform(), firstAt, kShuffleDuration)
        .SetEase(Ease::InOutSine)
        .SetUpdate(UpdateMode::Fixed)
        .OnComplete([this, alive = std::weak_ptr<char>(_lifeToken), a, b, first, second] {
            // Tested before anything touches `this`, since the tween can finish after the handler
            // is gone.
            if (alive.expired()) return;
            At(a.x, a.y).SetItem(second);
            At(b.x, b.y).SetItem(first);
            if (EventManager* bus = EventManager::Instance()) {
                bus->Broadcast<GameEvents::OnItemMovementEnd>(a);
                bus->Broadcast<GameEvents::OnItemMovementEnd>(b);
            }
        });
}

}  // namespace gf
