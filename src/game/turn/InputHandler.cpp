// SPDX-License-Identifier: MIT
#include "game/turn/InputHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tasks/Tasks.h"
#include "game/audio/Sfx.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/LevelGrid.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/turn/LevelManager.h"
#include "game/turn/MatchChecker.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

namespace gf {
namespace {

// Turns swipes and taps on the board into swaps and item clicks. The swipe and click callbacks
// only note a gesture; HandleInputs consumes it later, after dropping a stale selection and
// checking that the level is still running. Two taps on neighbouring pieces are recorded as a
// swipe, so both gestures end in the same coroutine, which slides the items, updates the cells and
// asks the match checker for a result. While it runs, _isSwiping holds back further taps and
// swaps.
void SpendMove() {
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnMoveCountChanged>(-1);
}

std::string Joined(int a, int b) { return std::to_string(a) + "_" + std::to_string(b); }

}  // namespace

InputHandler::InputHandler(Board* board, MatchChecker* matchChecker)
    : _board(board), _matchChecker(matchChecker) {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnSwipe>(this, &InputHandler::OnSwipe);
        bus->AddHandler<GameEvents::OnClick>(this, &InputHandler::OnClick);
        bus->AddHandler<GameEvents::OnTouch>(this, &InputHandler::OnTouch);
        bus->AddHandler<GameEvents::OnBoardLock>(this, &InputHandler::ClearSelection);
        bus->AddHandler<GameEvents::OnPlayerInputLock>(this, &InputHandler::ClearSelection);
        _subscribed = true;
    }
}

InputHandler::~InputHandler() { TearDown(); }

// Can run more than once: _subscribed lets the handlers be removed a single time, and it is
// cleared before the bus check, so a missing bus is not tried again. The board pointer is null
// from here on, which is why the callbacks that read the board test _isDisabled first.
void InputHandler::TearDown() {
    _isDisabled = true;
    _board = nullptr;
    _matchChecker = nullptr;
    _isSwipedThisFrame = false;
    _isClickedThisFrame = false;
    _selection.Clear();
    if (!_subscribed) return;
    _subscribed = false;
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        Log::Info("Event Manager is null");
        return;
    }
    bus->RemoveHandler<GameEvents::OnSwipe>(this, &InputHandler::OnSwipe);
    bus->RemoveHandler<GameEvents::OnClick>(this, &InputHandler::OnClick);
    bus->RemoveHandler<GameEvents::OnTouch>(this, &InputHandler::OnTouch);
    bus->RemoveHandler<GameEvents::OnBoardLock>(this, &InputHandler::ClearSelection);
    bus->RemoveHandler<GameEvents::OnPlayerInputLock>(this, &InputHandler::ClearSelection);
}

// The IsSwappableAt test has to come first, because the item is used below without a null check.
// With `checkActive` false an inactive item passes too.
bool InputHandler::CanSwapCell(Vector2Int pos, bool checkActive) const {
    // Off the board, empty, or a covered item, which stays in its cell until the cover breaks.
    if (!HelperMethods::IsSwappableAt(*_board, pos)) return false;
    const Cell& cell = _board->Cells.At(pos.x, pos.y);
    const IBoardItem* item = cell.BoardItem();
    if (item->IsMoving() || item->IsSwapping() || item->IsExploding()) return false;
    if (checkActive && !item->IsActive()) return false;
    return !cell.IsGettingFilled() && !cell.IsGettingEmptied() && !cell.IsLocked();
}

bool InputHandler::CanSwap(Vector2Int pos1, Vector2Int pos2, bool checkActive) const {
    return CanSwapCell(pos1, checkActive) && CanSwapCell(pos2, checkActive);
}

void InputHandler::OnSwipe(Vector2Int direction, Vector2 clickPos) {
    if (_isDisabled) return;
    const Vector2Int from = LevelGrid::WorldToCellVector2Int(clickPos);
    RecordSwipe(from, from + direction);
}

// The first swipe that passes wins, and a refused one leaves the slot free. Once a swap runs, the
// flag stays set until EndSwipe, so no other swipe is recorded meanwhile.
void InputHandler::RecordSwipe(Vector2Int from, Vector2Int to) {
    if (_isSwipedThisFrame || !CanSwap(from, to, true)) return;
    _swipedItemPos = from;
    _swipeTargetPos = to;
    _isSwipedThisFrame = true;
}

void InputHandler::OnClick(Vector2 clickPosition) {
    // A tap made during a swap waits in _clickPos, and later taps are ignored until it is handled
    // or discarded.
    if (_isClickedThisFrame) return;
    _clickPos = LevelGrid::WorldToCellVector2Int(clickPosition);
    _isClickedThisFrame = true;
}

void InputHandler::OnTouch(Vector2 touchPos) {
    if (_isDisabled) {
        Log::Info("input handler disabled");
        return;
    }
    if (IBoardItem* item = HelperMethods::GetItem(*_board, LevelGrid::WorldToCellVector2Int(touchPos)))
        item->OnTouch();
}

// Returns true only from the call that starts a swap.
bool InputHandler::HandleInputs() {
    if (_isDisabled) return false;
    CheckSelection();
    if (!LevelTakesMoves()) {
        // A gesture recorded just before the last move or the win spent nothing yet; it never will.
        _isClickedThisFrame = false;
        if (!_isSwiping) _isSwipedThisFrame = false;
        return false;
    }
    // Taps go before swipes: a second tap on a neighbour records its swipe here, and the swap can
    // start in this same call.
    if (_isClickedThisFrame && !_isSwiping) HandleTap();
    if (!_isSwipedThisFrame || _isSwiping) return false;
    // The board may have changed since the swipe was recorded, so both cells are tested again,
    // this time accepting inactive items.
    if (!CanSwap(_swipedItemPos, _swipeTargetPos, false)) {
        _isSwipedThisFrame = false;
        return false;
    }
    _selection.Clear();
    _swapRoutine = SwipeItemsAsync(_swipedItemPos, _swipeTargetPos);
    return true;
}

bool InputHandler::LevelTakesMoves() {
    const LevelManager* level = LevelManager::Instance();
    return !level || !level->IsLevelOver();
}

// Boosters are refused, so a tap on one leaves nothing selected and HandleTap goes on to the
// item's own OnClick. CanSwapCell has already ruled out an empty cell, so `item` is not null.
bool InputHandler::IsSelectable(Vector2Int cell) const {
    if (!CanSwapCell(cell, true)) return false;
    const IBoardItem* item = HelperMethods::GetItem(*_board, cell);
    return !item->IsBooster() && !item->IsMatching();
}

void InputHandler::CheckSelection() {
    const std::optional<Vector2Int> cell = _selection.cell();
    if (!cell) return;
    const LevelManager* level = LevelManager::Instance();
    const bool levelOver = level && level->IsLevelOver();
    // Comparing the item pointers catches a refilled cell, which may hold a selectable piece again
    // but not the chosen one.
    if (levelOver || !IsSelectable(*cell) || HelperMethods::GetItem(*_board, *cell) != _selection.item()) {
        _selection.Clear();
    }
}

void InputHandler::TapForSwap(Vector2Int cell) {
    const std::optional<Vector2Int> selected = _selection.cell();
    _selection.Clear();
    if (!IsSelectable(cell) || selected == cell) return;
    // With (2,3) selected, a tap on (2,4) gives step (0,1), sum 1, and records a swap; a tap on
    // (3,4) gives (1,1), sum 2, and selects that piece. The old selection is already cleared, so
    // tapping the same piece again just deselects it.
    const Vector2Int step = cell - selected.value_or(cell);
    if (selected && std::abs(step.x) + std::abs(step.y) == 1) {
        RecordSwipe(*selected, cell);
    } else {
        // A piece farther away becomes the new choice.
        _selection.Select(HelperMethods::GetItem(*_board, cell), cell);
    }
}

void InputHandler::HandleTap() {
    if (LevelManager* level = LevelManager::Instance()) level->OnClick();
    _isClickedThisFrame = false;
    const Vector2Int cell = _clickPos;
    TapForSwap(cell);
    IBoardItem* item = HelperMethods::GetItem(*_board, cell);
    if (!item || HelperMethods::IsCovered(*_board, cell)) return;
    item->OnClick(_board, cell);
    // The cell is read again because the click handler gets the board and may change what the cell
    // holds. A booster found there now costs a move.
    if (IBoardItem* now = HelperMethods::GetItem(*_board, cell); now && now->IsBooster()) {
        AnalyticsHelper::sendEvent(
            "booster_clicked",
            std::to_string(now->ItemID()) + "_" + std::to_string(cell.x) + "_" + std::to_string(cell.y));
        SpendMove();
    }
    if (IBoardItem* now = HelperMethods::GetItem(*_board, cell)) now->OnTouch();
}

// In local coordinates, to match the localPosition that MoveItemAsync writes.
Vector3 InputHandler::CellCentre(Vector2Int cell) const {
    return Vector3(LevelGrid::GetCellCenterLocalVector2(cell));
}

// Exchanges the items in the cells only; their transforms are moved separately. A second call with
// the same cells undoes the first.
void InputHandler::SwapItems(Vector2Int pos1, Vector2Int pos2) {
    Cell& a = _board->Cells.At(pos1.x, pos1.y);
    Cell& b = _board->Cells.At(pos2.x, pos2.y);
    IBoardItem* first = a.BoardItem();
    a.SetItem(b.BoardItem());
    b.SetItem(first);
}

// Both flags go together: with the swipe flag left set, HandleInputs would try the same swap
// again.
void InputHandler::EndSwipe() {
    _isSwiping = false;
    _isSwipedThisFrame = false;
}

// Has three outcomes: two boosters merge, a booster and a plain piece keep their new places, and
// two plain pieces slide back unless at least one of them matches.
Task<void> InputHandler::SwipeItemsAsync(Vector2Int pos1, Vector2Int pos2) {
    if (swapEvents <= kReportedSwaps - 1) {
        AnalyticsHelper::sendEvent("swap_item", std::to_string(pos1.x) + "_" + std::to_string(pos1.y) + "-" +
                                                    std::to_string(pos2.x) + "_" + std::to_string(pos2.y));
        ++swapEvents;
    }
    // Set before the first wait, so HandleInputs cannot start a second swap while this one is
    // suspended.
    _isSwiping = true;
    IBoardItem* item1 = HelperMethods::GetItem(*_board, pos1);
    IBoardItem* item2 = HelperMethods::GetItem(*_board, pos2);
    item1->SetIsSwapping(true);
    item2->SetIsSwapping(true);
    item1->SetSwappingFrom(pos1);
    item2->SetSwappingFrom(pos2);
    Sfx::Play(SFXClips::SwapForward);

    if (item1->IsBooster() && item2->IsBooster()) {
        co_await MoveItemAsync(item1->transform(), CellCentre(pos2), swap_duration);
        item1->SetIsActive(false);
        item2->SetIsActive(false);
        item1->SetIsSwapping(false);
        item2->SetIsSwapping(false);
        EndSwipe();
        // Only item1 has moved on screen and SwapItems was not called, so pos1 and pos2 in the
        // broadcast are still the cells the two items started from.
        AnalyticsHelper::sendEvent("merge_booster", Joined(item1->ItemID(), item2->ItemID()));
        if (EventManager* bus = EventManager::Instance())
            bus->Broadcast<GameEvents::AddMergeActionToHandle>(pos1, pos2);
        item1->OnRemove();
        item2->OnRemove();
        co_return;
    }

    co_await Tasks::WhenAll(MoveItemAsync(item1->transform(), CellCentre(pos2), swap_duration),
                            MoveItemAsync(item2->transform(), CellCentre(pos1), swap_duration));
    SwapItems(pos1, pos2);
    const bool firstIsBooster = item1->IsBooster() && HelperMethods::GetItem(*_board, pos2);
    const bool secondIsBooster = item2->IsBooster() && HelperMethods::GetItem(*_board, pos1);
    if (firstIsBooster || secondIsBooster) {
        // A booster that came from pos1 now stands in pos2, so pos1 holds the plain piece, and
        // that is the cell to check. The result is not used: this swap stays and costs a move even
        // without a match.
        _matchChecker->CheckMatch(firstIsBooster ? pos1 : pos2);
        item1->OnSwap(item1, item2);
        item2->OnSwap(item2, item1);
        AnalyticsHelper::sendEvent("swap_booster", Joined(item1->ItemID(), item2->ItemID()));
        SpendMove();
    } else {
        // Both checks run before their results are combined; joining the calls with || would skip
        // the second cell whenever the first matched.
        const bool first = _matchChecker->CheckMatch(pos1);
        const bool second = _matchChecker->CheckMatch(pos2);
        if (!first && !second) {
            Sfx::Play(SFXClips::SwapBackWardSound);
            co_await Tasks::WhenAll(MoveItemAsync(item1->transform(), CellCentre(pos1), swap_duration),
                                    MoveItemAsync(item2->transform(), CellCentre(pos2), swap_duration));
            // The cells go back only after the slide, and no move is spent.
            SwapItems(pos1, pos2);
        } else {
            SpendMove();
        }
    }
    // Cleared after any slide back, since CanSwapCell refuses both items while these flags are
    // set.
    item1->SetIsSwapping(false);
    item2->SetIsSwapping(false);
    EndSwipe();
}

Task<void> InputHandler::MoveItemAsync(Transform* itemTransform, Vector3 targetPos, float duration) {
    try {
        const Vector3 start = itemTransform->localPosition;
        float elapsed = 0.f;
        while (elapsed < duration) {
            // With a duration of 0.2, an elapsed time of 0.05 puts the item a quarter of the way
            // along.
            itemTransform->localPosition =
                Vector3::Lerp(start, targetPos, std::clamp(elapsed / duration, 0.f, 1.f));
            elapsed += Time::deltaTime();
            co_await Tasks::NextFrame();
        }
        // The last step of the loop stops short of the target, so the exact position is set here.
        // A duration of 0 skips the loop and jumps straight to it.
        itemTransform->localPosition = targetPos;
    } catch (const std::exception& e) {
        // The exception ends here, so the waiting swap still goes on to clear its flags and input
        // does not stay blocked.
        LogUtil::LogError(std::string("moving an item failed: ") + e.what());
    }
}

}  // namespace gf
