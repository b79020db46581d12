// SPDX-License-Identifier: MIT
#include "game/app/InGameSettingsButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/SaveManager.h"

#include <cmath>
#include <string>

namespace gf {
namespace {

// Runs the settings gear through opening, open, closing and folded. Open reads the settings,
// starts the buttons' slide and turns the gear; when the turn ends, OnOpened locks the board and
// starts listening for touches. Close plays the way back, and HideButtons at the end of its turn
// hides everything and returns the lock. _isClicked flips at the start of a move, while the closer
// button, the touch handler and the lock follow at its end. Exit skips the animation and goes
// straight to HideButtons.
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(RectTransform* node, bool shown) {
    if (node) node->gameObject()->SetActive(shown);
}

void SetInteractable(Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

Vector2 Centre(const RectTransform& node) {
    const RectF r = node.screenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// The canvas size times its scale gives the output in pixels. Rounding matters because the product
// may come out as 1079.9999, which a plain cast would cut to 1079.
Vector2Int OutputOf(const Canvas& canvas) {
    const Vector2 output = canvas.size() * canvas.scaleFactor();
    return {static_cast<int32_t>(std::lround(output.x)), static_cast<int32_t>(std::lround(output.y))};
}

template <GameEvents E>
void Broadcast() {
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<E>();
}

}  // namespace

// Sets the folded state, with only the opener answering taps, and wires the buttons that exist.
// Each listener's id is kept for OnDisable.
void InGameSettingsButton::OnEnable() {
    SetInteractable(_settingsOpenerButton, true);
    SetInteractable(_settingsCloserButton, false);
    const std::pair<Button*, void (InGameSettingsButton::*)()> wiring[] = {
        {_settingsOpenerButton, &InGameSettingsButton::Open},
        {_settingsCloserButton, &InGameSettingsButton::Close},
        {_musicButton, &InGameSettingsButton::ToggleMusic},
        {_sfxButton, &InGameSettingsButton::ToggleSfx},
        {_exitButton, &InGameSettingsButton::Exit},
    };
    // The lambda copies the member pointer, since the table is gone when OnEnable returns.
    for (const auto& [button, action] : wiring) {
        if (button)
            _wiring.emplace_back(button, button->onClick.AddListener([this, action] { (this->*action)(); }));
    }
}

void InGameSettingsButton::OnDisable() {
    // Removes just the listeners added by this gear, so the buttons must still be alive here.
    // Clearing the list keeps the next OnEnable from starting with stale ids.
    for (const auto& [button, id] : _wiring) button->onClick.RemoveListener(id);
    _wiring.clear();
    ListenToScreenTouches(false);
}

// Can be called repeatedly with the same value: _listening stops the handler from being added
// twice. Without a bus the flag stays as it was, so a later call tries again.
void InGameSettingsButton::ListenToScreenTouches(bool listen) {
    if (listen == _listening) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    _listening = listen;
    if (listen) {
        bus->AddHandler<GameEvents::OnScreenTouch>(this, &InGameSettingsButton::OnScreenTouch);
    } else {
        bus->RemoveHandler<GameEvents::OnScreenTouch>(this, &InGameSettingsButton::OnScreenTouch);
    }
}

// The angle is relative to where the gear stands now: with 120 degrees, opening goes from 0 to 120
// and closing back to 0. The previous turn is killed first so that two never pull on the gear
// together. The tween is returned for the caller to attach its ending.
Tween InGameSettingsButton::Turn(float degrees, float seconds) {
    _turn.Kill();
    _turn = Tweens::LocalRotate(iconTransform, iconTransform->localEulerAngles.z + degrees, seconds)
                .SetEase(Ease::InOutSine)
                .SetUpdate(UpdateMode::Fixed);
    return _turn;
}

void InGameSettingsButton::Open() {
    // The opener still answers taps during the opening turn; this check makes a second tap do
    // nothing.
    if (_isClicked) return;
    _isClicked = true;
    Show(musicButtonTransform, true);
    Show(soundButtonTransform, true);
    Show(exitButtonTransform, true);
    // The settings are read again at each opening, as they may have changed meanwhile. Without a
    // save manager the last values stay.
    if (SaveManager* save = SaveManager::Instance()) {
        isMusicOn = save->userData().isMusicOn;
        isSfxOn = save->IsSfxOn();
    }
    Show(_musicDisabledIcon, !isMusicOn);
    Show(_sfxDisabledIcon, !isSfxOn);
    Show(_unFadeAbleSettingsButton, true);
    Show(_settingsFade, true);
    PlaceOverGear();
    // The buttons start folded away, then come out to the gear.
    for (RectTransform* node : {soundButtonTransform, musicButtonTransform, exitButtonTransform})
        node->anchoredPosition.x = LocalX(_buttonMoveAmount);
    // The last button travels for 0.32 seconds and settles for 0.08, so it comes to rest at 0.40,
    // just as the turn ends and OnOpened runs.
    Slide(0.f, kOpenSlideSeconds, kOpenStaggerSeconds, kOpenOvershoot);
    Turn(_rotationAmount.z, kOpenTurnSeconds).OnComplete([this] { OnOpened(); });
}

// Runs at the end of the opening turn. _boardLocked records that the lock was really taken, which
// HideButtons checks before it sends the unlock.
void InGameSettingsButton::OnOpened() {
    Broadcast<GameEvents::OnBoardLock>();
    _boardLocked = true;
    LogUtil::Log("Send BoardLock  InGameSetting 93");
    // Listening begins only now, so touches made during the opening do not reach Close.
    ListenToScreenTouches(true);
    SetInteractable(_settingsOpenerButton, false);
    SetInteractable(_settingsCloserButton, true);
}

void InGameSettingsButton::Close() {
    if (!_isClicked) return;
    // Cleared at once, so further touches during the fold return at the check above. The opener
    // stays off until HideButtons, so a tap cannot reopen the gear halfway.
    _isClicked = false;
    // With no overshoot the second leg of the slide stands still: the buttons arrive at 0.07
    // seconds and finish at 0.14, just before the 0.15-second turn ends and hides them.
    Slide(LocalX(_buttonMoveAmount), kCloseSlideSeconds, 0.f, 0.f);
    Turn(-_rotationAmount.z, kCloseTurnSeconds).OnComplete([this] { HideButtons(); });
}

void InGameSettingsButton::HideButtons() {
    Show(_unFadeAbleSettingsButton, false);
    Show(musicButtonTransform, false);
    Show(soundButtonTransform, false);
    Show(exitButtonTransform, false);
    Show(_settingsFade, false);
    SetInteractable(_settingsOpenerButton, true);
    SetInteractable(_settingsCloserButton, false);
    ListenToScreenTouches(false);
    // The flag is cleared before the broadcast, so a handler that leads back here cannot send a
    // second unlock.
    if (_boardLocked) {
        _boardLocked = false;
        Broadcast<GameEvents::OnBoardUnlock>();
    }
}

void InGameSettingsButton::Exit() {
    // Left mid-turn, the gear keeps the angle it had; the lock it never took is not given back.
    _turn.Kill();
    HideButtons();
    if (_quitLevelPanel) {
        _quitLevelPanel->SetActive(true);
    } else {
        LogUtil::Log("no quit level panel to show");
    }
    // Close did not run on this path, so the flag is cleared here; otherwise Open would return at
    // its first check from then on.
    _isClicked = false;
}

// Flips the value Open loaded, which is also what the overlay shows, then stores it. The panel
// stays open, so the setting can be flipped back at once.
void InGameSettingsButton::ToggleMusic() {
    isMusicOn = !isMusicOn;
    if (SaveManager* save = SaveManager::Instance()) save->SetMusic(isMusicOn);
    Show(_musicDisabledIcon, !isMusicOn);
}

void InGameSettingsButton::ToggleSfx() {
    isSfxOn = !isSfxOn;
    if (SaveManager* save = SaveManager::Instance()) save->SetSFX(isSfxOn);
    Show(_sfxDisabledIcon, !isSfxOn);
}

// The touch arrives in world space and is taken back to pixels with the canvas's own output size,
// so that it can be compared with the buttons' rectangles. Without a camera or canvas the touch is
// ignored.
void InGameSettingsButton::OnScreenTouch(Vector2 world) {
    const Camera* camera = Camera::main();
    const Canvas* canvas = exitButtonTransform ? exitButtonTransform->canvas() : nullptr;
    if (!camera || !canvas) return;
    const Vector2 screen = camera->WorldToScreen(Vector3(world), OutputOf(*canvas));
    LogUtil::Log("touch:(" + std::to_string(std::lround(screen.x)) + ", " +
                 std::to_string(std::lround(screen.y)) + ")");
    // The buttons act on their own click.
    if (exitButtonTransform->ContainsScreenPoint(screen)) {
        LogUtil::Log("click exit button");
    } else if (soundButtonTransform->ContainsScreenPoint(screen)) {
        LogUtil::Log("click sound button");
    } else if (musicButtonTransform->ContainsScreenPoint(screen)) {
        LogUtil::Log("click music button");
    } else {
        // A touch on the gear itself lands here too. If the closer's click also calls Close,
        // whichever comes second is stopped by the _isClicked check.
        Close();
    }
}

// Sound first, then music, then exit, each `stagger` later; each shoots past by `overshoot` and settles.
void InGameSettingsButton::Slide(float x, float duration, float stagger, float overshoot) {
    // The overshoot is in world units and x in canvas units: at 100 canvas units per world unit,
    // -0.07 puts the turning point 7 units to the left of x.
    const float past = x + overshoot * UnitsPerWorld();
    float seconds = duration;
    for (RectTransform* node : {soundButtonTransform, musicButtonTransform, exitButtonTransform}) {
        // Stops a slide still under way, whose second leg would otherwise pull the button back to
        // the old target.
        Tweens::Kill(node->gameObject());
        const float y = node->anchoredPosition.y;
        Tweens::AnchoredMove(node, {past, y}, seconds)
            .SetEase(Ease::OutQuad)
            .SetUpdate(UpdateMode::Fixed)
            .OnComplete([node, x, y, duration] {
                Tweens::AnchoredMove(node, {x, y}, duration)
                    .SetEase(Ease::InOutSine)
                    .SetUpdate(UpdateMode::Fixed);
            });
        // All three start together; the stagger lengthens the first leg instead of delaying it,
        // giving 0.08, 0.20 and 0.32 seconds on opening.
        seconds += stagger;
    }
}

// Divides pixels per world unit by pixels per canvas unit: 150 over a scale of 1.5 gives 100. When
// it returns 0, LocalX and the overshoot become 0 too, and the buttons appear above the gear
// without sliding.
float InGameSettingsButton::UnitsPerWorld() const {
    const Camera* camera = Camera::main();
    const Canvas* canvas =
        iconTransform ? iconTransform->gameObject()->GetComponent<RectTransform>()->canvas() : nullptr;
    if (!camera || !canvas || canvas->scaleFactor() <= 0.f) return 0.f;
    return camera->PixelsPerUnit(OutputOf(*canvas)) / canvas->scaleFactor();
}

float InGameSettingsButton::GearWorldX() const {
    const Camera* camera = Camera::main();
    const auto* gear = _settingsOpenerButton->gameObject()->GetComponent<RectTransform>();
    const Canvas* canvas = gear->canvas();
    if (!camera || !canvas) return 0.f;
    return camera->ScreenToWorld(Centre(*gear), OutputOf(*canvas)).x;
}

// Measures from the bar's gear, which is also where the copy's centre is placed. With the gear at
// world x 2 and 100 units per world unit, 2.7 becomes 70.
float InGameSettingsButton::LocalX(float worldX) const { return (worldX - GearWorldX()) * UnitsPerWorld(); }

// The copy above the dimming sits where the bar's gear is now.
void InGameSettingsButton::PlaceOverGear() {
    auto* copy = _unFadeAbleSettingsButton->GetComponent<RectTransform>();
    const auto* layer = copy->gameObject()->parent()->GetComponent<RectTransform>();
    const auto* gear = _settingsOpenerButton->gameObject()->GetComponent<RectTransform>();
    copy->anchoredPosition = layer->ScreenToLocal(Centre(*gear));
    // Applies the new position right away instead of waiting for the canvas's next layout.
    if (Canvas* canvas = copy->canvas()) canvas->LayoutIfChanged();
}

}  // namespace gf
