// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace gf {

class Board;
class InputHandler;
class ItemActionHandler;
class ItemMovement;
class ItemRemovalHandler;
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
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void RunPipeline();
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
};

}  // namespace gf
