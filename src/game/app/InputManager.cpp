// SPDX-License-Identifier: MIT
#include "game/app/InputManager.h"

#include "engine/log/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/core/EventManager.h"

#include <cmath>
#include <string>
#include <utility>

namespace gf {

// Turns pointer events into bus broadcasts and keeps the locks that hold them back. Update feeds
// the frame's pointer events in order to TouchDown, Drag and Release, which share the press
// position, the drag flag and the flag for a press on the UI. A press on the open board arms the
// drag, and a swipe or a tap disarms it, so one press gives at most one of the two. Lock requests
// arrive over the bus and are counted, so overlapping locks from several senders each need their
// own unlock.
void InputManager::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnBoardLock>(this, &InputManager::OnBoardLock);
        bus->AddHandler<GameEvents::OnBoardUnlock>(this, &InputManager::OnBoardUnlock);
        bus->AddHandler<GameEvents::OnPlayerInputLock>(this, &InputManager::OnPlayerInputLock);
        bus->AddHandler<GameEvents::OnPlayerInputUnlock>(this, &InputManager::OnPlayerInputUnlock);
    }
}

void InputManager::OnDisable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnBoardLock>(this, &InputManager::OnBoardLock);
        bus->RemoveHandler<GameEvents::OnBoardUnlock>(this, &InputManager::OnBoardUnlock);
        bus->RemoveHandler<GameEvents::OnPlayerInputLock>(this, &InputManager::OnPlayerInputLock);
        bus->RemoveHandler<GameEvents::OnPlayerInputUnlock>(this, &InputManager::OnPlayerInputUnlock);
    }
}

void InputManager::Update() {
    const Input* input = Input::Current();
    if (!input) return;
    for (const PointerEvent& e : input->pointerEvents()) {
        switch (e.phase) {
            case PointerPhase::Down:
                TouchDown(e.position);
                break;
            case PointerPhase::Move:
                Drag(e.position);
                break;
            case PointerPhase::Up:
                Release();
                break;
        }
    }
}

// With no main camera the position passes through unchanged, so the swipe threshold then compares
// screen pixels instead of world units.
Vector2 InputManager::ToWorld(Vector2 screen) const {
    const Camera* camera = Camera::main();
    return camera ? camera->ScreenToWorld(screen, Screen::size()).XY() : screen;
}

void InputManager::TouchDown(Vector2 screen) {
    _clickPos = ToWorld(screen);
    const EventSystem* ui = EventSystem::current();
    _pressOnUi = ui && ui->IsPointerOverRaycastTarget(screen);
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    // Sent before the checks below, so its listeners also hear presses in the menu, on the UI and
    // on a locked board.
    bus->Broadcast<GameEvents::OnScreenTouch>(_clickPos);
    if (_isMainMenu || _pressOnUi) return;
    if (_isBoardLocked) {
        Log::Info("board locked, touch disabled");
        return;
    }
    bus->Broadcast<GameEvents::OnTouch>(_clickPos);
    _isDragging = true;
}

void InputManager::Release() {
    // Reads and clears the flag in one step: the release of a press on the UI ends here and sends
    // nothing to the board.
    if (std::exchange(_pressOnUi, false)) return;
    EventManager* bus = EventManager::Instance();
    if (_isMainMenu || _isBoardLocked || !bus) return;
    if (_isDragging) {
        bus->Broadcast<GameEvents::OnClick>(_clickPos);
        _isDragging = false;
    } else {
        bus->Broadcast<GameEvents::OnTouch>(_clickPos);
    }
}

void InputManager::Drag(Vector2 screen) {
    if (_isMainMenu || _isBoardLocked || !_isDragging || _pressOnUi) return;
    _dragPos = ToWorld(screen);
    const float dx = _dragPos.x - _clickPos.x;
    const float dy = _dragPos.y - _clickPos.y;
    Vector2Int direction;
    // The longer axis decides: dx 0.1 and dy -0.4 give {0, -1}. A tie falls to the horizontal
    // branch, so 0.3 and 0.3 give {1, 0}.
    if (std::fabs(dy) > std::fabs(dx) && std::fabs(dy) > kSwipeThreshold) {
        direction = {0, dy > 0.f ? 1 : -1};
    } else if (std::fabs(dx) > kSwipeThreshold) {
        direction = {dx > 0.f ? 1 : -1, 0};
    } else {
        return;
    }
    if (EventManager* bus = EventManager::Instance())
        bus->Broadcast<GameEvents::OnSwipe>(direction, _clickPos);
    // Ends the gesture, so further moves of this press send no second swipe and Release takes its
    // OnTouch branch instead of OnClick.
    _isDragging = false;
}

void InputManager::OnBoardLock() {
    _isBoardLocked = true;
    ++_boardLockCount;
}

bool InputManager::ReleaseLock(int& count, const char* lock) {
    if (count <= 0) {
        // An unlock nobody locked would open input under a lock that another sender still holds.
        Log::Error(std::string(lock) + " unlock without a lock");
        ++_unmatchedUnlocks;
        return true;
    }
    // With two locks outstanding the first release leaves 1 and returns false; the second leaves 0
    // and returns true.
    return --count == 0;
}

void InputManager::OnBoardUnlock() {
    if (ReleaseLock(_boardLockCount, "board")) _isBoardLocked = false;
}

void InputManager::OnPlayerInputLock() {
    ++_playerInputLockCount;
    // A player-input lock counts as a board lock too. With one plain board lock besides, the count
    // is 2, and OnBoardUnlock alone leaves the board shut.
    ++_boardLockCount;
    _isBoardLocked = true;
    _uiEventSystemEnabled = false;
    ApplyUiEventSystem();
}

void InputManager::OnPlayerInputUnlock() {
    if (ReleaseLock(_boardLockCount, "board")) _isBoardLocked = false;
    if (ReleaseLock(_playerInputLockCount, "player input")) _uiEventSystemEnabled = true;
    ApplyUiEventSystem();
}

void InputManager::ApplyUiEventSystem() const {
    if (EventSystem* ui = EventSystem::current()) ui->SetEnabled(_uiEventSystemEnabled);
}

}  // namespace gf
