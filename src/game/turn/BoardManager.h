// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <optional>
#include <vector>

namespace gf {

class Board;
class HintBorder;
class SaveManager;
class ShakeItemAction;
class SpriteMask;
class InputHandler;
class ItemActionHandler;
class ItemMovement;
class ItemRemovalHandler;
class LevelManager;
class MatchChecker;
class MatchHandler;
class SpawnHandler;

// Sits on a board's scene object: owns the board's turn handlers and runs them once per fixed step in a fixed
// order, reports whether the board is busy and shakes the board on request.
class BoardManager : public Component {
public:
    static constexpr float ShakeDuration = 0.2f;
    static constexpr float ShakeMagnitude = 0.06f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.f;
    // Seconds a board must stay at rest before its hint shows; every move starts the count again.
    static constexpr double kHintDelaySeconds = 3.0;
    // Only the first hints of a level are reported to analytics.
    static constexpr int kReportedHints = 10;

    BoardManager();
    ~BoardManager() override;

    // Takes the board over: its items become children of this object and the handlers start.
    void InitializeBoard(Board* board);

    Board* board() const { return _board; }
    bool isBoardInitialized() const { return _isBoardInitialized; }
    bool isBoardShaking() const { return _isBoardShaking; }
    // The OR of the last step's handler results.
    bool isBusy() const;

    MatchChecker* matchChecker() const { return _matchChecker.get(); }
    InputHandler* inputHandler() const { return _inputHandler.get(); }
    ItemActionHandler* itemActionHandler() const { return _itemActionHandler.get(); }
    ShakeItemAction* shakeAction() const { return _shakeAction.get(); }
    HintBorder* hintBorder() const { return _hintBorder; }
    // Clips the board's items (their sprites show only inside it): the board's columns and the rows
    // up to the top one (at most LevelManager::normalHeight of them until the level manager raises it),
    // so items born above the top row fall into sight. It reaches well below the board.
    SpriteMask* spriteMask() const { return _spriteMask; }
    int hintCount = 0;

    // One flag per column: gravity, removal and spawning share it.
    std::vector<bool> dirtyColumns;
    bool hasItemToMove = false;
    bool hasMatch = false;
    bool hasMatchToRun = false;
    bool hasItemToRemove = false;
    bool hasBoosterToSpawn = false;
    bool hasFillToSpawn = false;
    bool hasActionToRun = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void RunPipeline();
    void FitSpriteMask();
    void HintUpkeep(const LevelManager* level);
    // The player's setting is on, the level is playing and unpaused, and the board is at rest.
    bool HintAllowed(const LevelManager* level) const;
    // False when the board has no move to show.
    bool ShowHint();
    void StopHint();
    void StopMatchHint();
    void ShakeBoard();
    void TearDownHandlers();

    Board* _board = nullptr;
    std::unique_ptr<MatchChecker> _matchChecker;
    std::unique_ptr<ItemMovement> _itemMovement;
    std::unique_ptr<InputHandler> _inputHandler;
    std::unique_ptr<MatchHandler> _matchHandler;
    std::unique_ptr<ItemRemovalHandler> _itemRemovalHandler;
    std::unique_ptr<SpawnHandler> _spawnHandler;
    std::unique_ptr<ItemActionHandler> _itemActionHandler;
    bool _isBoardInitialized = false;
    bool _isBoardShaking = false;
    bool _swapStarted = false;
    std::unique_ptr<ShakeItemAction> _shakeAction;
    HintBorder* _hintBorder = nullptr;
    SpriteMask* _spriteMask = nullptr;
    // Fixed-step time at which the board came to rest with hints allowed; empty while it is not.
    std::optional<double> _restSince;
    bool _hintShown = false;
    Handle<SaveManager> _saveManager;
};

}  // namespace gf
