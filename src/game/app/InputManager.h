// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace gf {

// Turns the one pointer (finger or mouse) into bus events: every touch-down, and on the unlocked
// board touch, tap and swipe. Owns the board lock and the player-input lock.
class InputManager : public Component {
public:
    // A drag longer than this (world units) along its main axis is a swipe.
    static constexpr float kSwipeThreshold = 0.25f;

    // Scene setting: the menu's instance reports screen touches only.
    bool _isMainMenu = false;

    bool isBoardLocked() const { return _isBoardLocked; }
    // The UI event system: off while the player input is locked.
    bool uiEventSystemEnabled() const { return _uiEventSystemEnabled; }
    // Outstanding locks, and unlocks that found none (refused: counts never go below zero).
    int boardLockCount() const { return _boardLockCount; }
    int playerInputLockCount() const { return _playerInputLockCount; }
    int unmatchedUnlocks() const { return _unmatchedUnlocks; }

    // The raw pointer, in screen pixels (also how tests drive it). A press that lands on the UI reaches
    // the screen-touch listeners only.
    void TouchDown(Vector2 screen);
    void Release();
    void Drag(Vector2 screen);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Vector2 ToWorld(Vector2 screen) const;
    void OnBoardLock();
    void OnBoardUnlock();
    void OnPlayerInputLock();
    void OnPlayerInputUnlock();
    // Puts _uiEventSystemEnabled on the UI's event system.
    void ApplyUiEventSystem() const;
    // Releases one lock of `count`; true when none is left.
    bool ReleaseLock(int& count, const char* lock);

    Vector2 _clickPos;
    Vector2 _dragPos;
    bool _isDragging = false;
    bool _isBoardLocked = false;
    int _boardLockCount = 0;
    int _playerInputLockCount = 0;
    int _unmatchedUnlocks = 0;
    bool _uiEventSystemEnabled = true;
    // The press started on the UI: the board hears nothing of it.
    bool _pressOnUi = false;
};

}  // namespace gf
