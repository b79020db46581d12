// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"
#include "game/turn/TapSelection.h"

#include <optional>

namespace gf {

class Board;
class IBoardItem;
class MatchChecker;
class Transform;

// Turns the pointer gestures reported over the bus into board moves: swaps that stand when they match or
// involve a booster (and go back otherwise), booster merges, taps that set boosters off, and tap-to-swap
// (a tap picks a piece, a tap on its neighbour swaps the two like a swipe). Gestures are recorded when they
// arrive and carried out at the board's next fixed step.
class InputHandler {
public:
    static constexpr float swap_duration = 0.15f;
    // Only the first swaps of a level are reported to analytics.
    static constexpr int kReportedSwaps = 10;

    InputHandler(Board* board, MatchChecker* matchChecker);
    ~InputHandler();
    InputHandler(const InputHandler&) = delete;
    InputHandler& operator=(const InputHandler&) = delete;

    void TearDown();

    void OnSwipe(Vector2Int direction, Vector2 clickPos);
    void OnClick(Vector2 clickPosition);
    void OnTouch(Vector2 touchPos);
    // True in the step in which it starts a swap.
    bool HandleInputs();

    // Moves a node to a local position over `duration` seconds of frames.
    Task<void> MoveItemAsync(Transform* itemTransform, Vector3 targetPos, float duration);
    // Exchanges the items of two cells in the model.
    void SwapItems(Vector2Int pos1, Vector2Int pos2);

    bool isSwiping() const { return _isSwiping; }
    // The piece picked by a tap, waiting for a tap on its neighbour.
    std::optional<Vector2Int> selectedCell() const { return _selection.cell(); }

private:
    bool CanSwapCell(Vector2Int pos, bool checkActive) const;
    bool CanSwap(Vector2Int pos1, Vector2Int pos2, bool checkActive) const;
    // Moves are left and the level is not won.
    static bool LevelTakesMoves();
    void RecordSwipe(Vector2Int from, Vector2Int to);
    void HandleTap();
    void TapForSwap(Vector2Int cell);
    // A plain piece that a swap could take now.
    bool IsSelectable(Vector2Int cell) const;
    // Lets go of the selection once the board has changed under it.
    void CheckSelection();
    void ClearSelection() { _selection.Clear(); }
    Task<void> SwipeItemsAsync(Vector2Int pos1, Vector2Int pos2);
    Vector3 CellCentre(Vector2Int cell) const;
    void EndSwipe();

    Board* _board;
    MatchChecker* _matchChecker;
    Vector2Int _swipedItemPos;
    Vector2Int _swipeTargetPos;
    bool _isSwipedThisFrame = false;
    bool _isSwiping = false;
    Vector2Int _clickPos;
    bool _isClickedThisFrame = false;
    bool _isDisabled = false;
    int swapEvents = 0;
    bool _subscribed = false;
    TapSelection _selection;
    // The running swap; dropping it (with this handler) ends the routine.
    Task<void> _swapRoutine;
};

}  // namespace gf
