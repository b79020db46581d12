// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

namespace gf {

class Transform;
struct MatchData;

// Every event of the bus, in declaration order. Used only as in-memory keys.
enum class GameEvents {
    OnSwipe,
    OnPlayButtonPressed,
    OnGameSceneLoaded,
    OnMenuSceneLoaded,
    OnClick,
    OnTouch,
    OnItemMovementEnd,
    AddMatchToHandle,
    OnBoardShake,
    AddItemToRemoveFromBoard,
    AddItemToAddToBoard,
    OnMoveCountChanged,
    OnNoMovesLeft,
    OnGoalUIUpdate,
    OnBoardLock,
    OnBoardUnlock,
    OnLevelInitialization,
    AddActionToHandle,
    OnItemRemoval,
    FadeBackground,
    UnFadeBackground,
    OnScreenTouch,
    OnLevelFailed,
    OnItemExplosion,
    OnBoosterButtonClicked,
    OnPossibleMainEventGoalExploded,
    OnShuffleBoard,
    OnPlayerInputLock,
    OnPlayerInputUnlock,
    OnLevelCompleted,
    OnBoosterUsed,
    OnBoosterRemoved,
    OnMainEventGoalRemoval,
    OnMainEventGoalMatch,
    OnCoinAmountChanged,
    OnHeartAmountChanged,
    OnStarAmountChanged,
    OnBoosterAmountChanged,
    OnPowerUpAmountChanged,
    OnReturnToMainMenu,
    OnEventCurrencyAmountChanged,
    OnCloseBloom,
    OnOpenBloom,
    OnMusicToggle,
    OnLevelRestart,
    OnMainEventInitialization,
    AddMergeActionToHandle,
    OnLevelDownloaded,
    StopMatchHint,
    AddLevelActionToHandle,
    OnLevelCompAnimEnd,
    SkipLevelAction,
};

// The argument types an event carries, in order.
template <typename... Types>
struct EventArgs {
    using List = EventArgs;
};

// The catalogue: what each event carries, who sends it and what it means. The bus checks every
// handler and every broadcast against it at compile time; an event without an entry cannot be used.
// Cells are board positions (x from the left, y from the bottom), points are world positions.
template <GameEvents E>
struct EventSignature;

// Pointer input, when a drag gets long enough: the step direction and the drag's start point.
template <>
struct EventSignature<GameEvents::OnSwipe> : EventArgs<Vector2Int, Vector2> {};
// Start buttons of the menu and the level panel: go to the game scene.
template <>
struct EventSignature<GameEvents::OnPlayButtonPressed> : EventArgs<> {};
// Not sent yet; the save store reloads its records on it.
template <>
struct EventSignature<GameEvents::OnGameSceneLoaded> : EventArgs<> {};
// Not sent yet; the save store reloads its records on it.
template <>
struct EventSignature<GameEvents::OnMenuSceneLoaded> : EventArgs<> {};
// Pointer input, on a release that was no swipe: a tap at this point.
template <>
struct EventSignature<GameEvents::OnClick> : EventArgs<Vector2> {};
// Pointer input, on a press (and on the release after a swipe): touch feedback at this point.
template <>
struct EventSignature<GameEvents::OnTouch> : EventArgs<Vector2> {};
// Item movement, when an item settles or a shuffle swaps it: check this cell for a match.
template <>
struct EventSignature<GameEvents::OnItemMovementEnd> : EventArgs<Vector2Int> {};
// The match checker found a match for the match handler to resolve.
template <>
struct EventSignature<GameEvents::AddMatchToHandle> : EventArgs<MatchData> {};
// Explosions and the hammer: shake the board.
template <>
struct EventSignature<GameEvents::OnBoardShake> : EventArgs<> {};
// Items and actions: the removal handler clears this cell.
template <>
struct EventSignature<GameEvents::AddItemToRemoveFromBoard> : EventArgs<Vector2Int> {};
// Match handler (a new booster) and the level (pre-level boosters): spawn this item id in this cell.
template <>
struct EventSignature<GameEvents::AddItemToAddToBoard> : EventArgs<Vector2Int, int> {};
// Input (-1 per move spent) and extra-move grants: change the move budget by this delta.
template <>
struct EventSignature<GameEvents::OnMoveCountChanged> : EventArgs<int> {};
// The level, once the out-of-moves fade closes: offer the no-moves-left panel.
template <>
struct EventSignature<GameEvents::OnNoMovesLeft> : EventArgs<> {};
// The level: this goal item id has this many left, for the goal counter.
template <>
struct EventSignature<GameEvents::OnGoalUIUpdate> : EventArgs<int, int> {};
// Panels, settings, power-up picking, level completion: the board ignores touches.
template <>
struct EventSignature<GameEvents::OnBoardLock> : EventArgs<> {};
// The counterparts of the board lock: the board takes touches again.
template <>
struct EventSignature<GameEvents::OnBoardUnlock> : EventArgs<> {};
// Unused.
template <>
struct EventSignature<GameEvents::OnLevelInitialization> : EventArgs<> {};
// Items and actions: the action handler queues the action of this item id at this cell, with a value.
template <>
struct EventSignature<GameEvents::AddActionToHandle> : EventArgs<Vector2Int, int, int> {};
// Unused.
template <>
struct EventSignature<GameEvents::OnItemRemoval> : EventArgs<> {};
// Not sent yet; the background fade listens.
template <>
struct EventSignature<GameEvents::FadeBackground> : EventArgs<> {};
// Not sent yet; the background fade listens.
template <>
struct EventSignature<GameEvents::UnFadeBackground> : EventArgs<> {};
// Pointer input, on every press, in menus too and while the board is locked.
template <>
struct EventSignature<GameEvents::OnScreenTouch> : EventArgs<Vector2> {};
// Quit and try-again panels, the menu button: the level is given up.
template <>
struct EventSignature<GameEvents::OnLevelFailed> : EventArgs<> {};
// Items and actions: a countable item of this id was destroyed at this cell (goals, event effects).
template <>
struct EventSignature<GameEvents::OnItemExplosion> : EventArgs<Vector2Int, int> {};
// Unused.
template <>
struct EventSignature<GameEvents::OnBoosterButtonClicked> : EventArgs<> {};
// Unused.
template <>
struct EventSignature<GameEvents::OnPossibleMainEventGoalExploded> : EventArgs<> {};
// The shuffle power-up: item movement shuffles the board.
template <>
struct EventSignature<GameEvents::OnShuffleBoard> : EventArgs<> {};
// The level, power-ups, long booster actions: stop reporting touches.
template <>
struct EventSignature<GameEvents::OnPlayerInputLock> : EventArgs<> {};
// The counterparts of the input lock: report touches again.
template <>
struct EventSignature<GameEvents::OnPlayerInputUnlock> : EventArgs<> {};
// The level, at the end of its completion sequence.
template <>
struct EventSignature<GameEvents::OnLevelCompleted> : EventArgs<> {};
// Pre-level booster bar: this booster id was picked for the level.
template <>
struct EventSignature<GameEvents::OnBoosterUsed> : EventArgs<int> {};
// Pre-level booster bar: this booster id was put back.
template <>
struct EventSignature<GameEvents::OnBoosterRemoved> : EventArgs<int> {};
// Top-layer canvas: two values of the main event's goal, for the scene controller.
template <>
struct EventSignature<GameEvents::OnMainEventGoalRemoval> : EventArgs<int, int> {};
// Match handler: a match of this size and item id at this world position, for event goal effects.
template <>
struct EventSignature<GameEvents::OnMainEventGoalMatch> : EventArgs<Vector3, int, int> {};
// Save store: the coin balance changed.
template <>
struct EventSignature<GameEvents::OnCoinAmountChanged> : EventArgs<> {};
// Save store: the heart count changed.
template <>
struct EventSignature<GameEvents::OnHeartAmountChanged> : EventArgs<> {};
// Save store: the star count changed.
template <>
struct EventSignature<GameEvents::OnStarAmountChanged> : EventArgs<> {};
// Save store: a pre-level booster's amount changed.
template <>
struct EventSignature<GameEvents::OnBoosterAmountChanged> : EventArgs<> {};
// Save store: a power-up's amount changed.
template <>
struct EventSignature<GameEvents::OnPowerUpAmountChanged> : EventArgs<> {};
// Level-completed panel: back to the menu.
template <>
struct EventSignature<GameEvents::OnReturnToMainMenu> : EventArgs<> {};
// Not sent yet; the fortune wheel and the event button listen.
template <>
struct EventSignature<GameEvents::OnEventCurrencyAmountChanged> : EventArgs<> {};
// Not sent yet; post-processing turns bloom off.
template <>
struct EventSignature<GameEvents::OnCloseBloom> : EventArgs<> {};
// Not sent yet; post-processing turns bloom on.
template <>
struct EventSignature<GameEvents::OnOpenBloom> : EventArgs<> {};
// Save store, when the music setting changes: audio starts or stops the music.
template <>
struct EventSignature<GameEvents::OnMusicToggle> : EventArgs<> {};
// Try-again panel and the restart button: play the level again.
template <>
struct EventSignature<GameEvents::OnLevelRestart> : EventArgs<> {};
// Unused.
template <>
struct EventSignature<GameEvents::OnMainEventInitialization> : EventArgs<> {};
// Input, when two boosters are swapped: the action handler merges the boosters of these two cells.
template <>
struct EventSignature<GameEvents::AddMergeActionToHandle> : EventArgs<Vector2Int, Vector2Int> {};
// Level downloads and the debug level entry: this level number has a new file.
template <>
struct EventSignature<GameEvents::OnLevelDownloaded> : EventArgs<int> {};
// Power-up panel, when a power-up is picked: the board stops its hint.
template <>
struct EventSignature<GameEvents::StopMatchHint> : EventArgs<> {};
// HUD after the completion animation: the bonus starts from this node with the moves left and an item id.
template <>
struct EventSignature<GameEvents::AddLevelActionToHandle> : EventArgs<Transform*, int, int> {};
// The level: the completion animation is over, for the HUD.
template <>
struct EventSignature<GameEvents::OnLevelCompAnimEnd> : EventArgs<> {};
// The level, when the player taps through the completion sequence: skip the bonus action.
template <>
struct EventSignature<GameEvents::SkipLevelAction> : EventArgs<> {};

}  // namespace gf
