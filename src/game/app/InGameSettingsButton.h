// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace gf {

class Button;
class GameObject;
class RectTransform;
class Transform;

// The gear of the bottom bar. It unfolds the music, sound and leave-level buttons above a dimmed screen
// and locks the board while they are out; a touch anywhere but on them folds them away again.
class InGameSettingsButton : public Component {
public:
    static constexpr float kOpenSlideSeconds = 0.08f;
    static constexpr float kOpenStaggerSeconds = 0.12f;
    // World units: the buttons shoot past the gear's x by this much and settle back.
    static constexpr float kOpenOvershoot = -0.07f;
    static constexpr float kCloseSlideSeconds = 0.07f;
    static constexpr float kOpenTurnSeconds = 0.4f;
    static constexpr float kCloseTurnSeconds = 0.15f;

    // The gear in its two states.
    Button* _settingsOpenerButton = nullptr;
    Button* _settingsCloserButton = nullptr;
    Button* _musicButton = nullptr;
    Button* _sfxButton = nullptr;
    Button* _exitButton = nullptr;
    RectTransform* musicButtonTransform = nullptr;
    RectTransform* soundButtonTransform = nullptr;
    RectTransform* exitButtonTransform = nullptr;
    // The gear's picture, which turns.
    Transform* iconTransform = nullptr;
    // Crossed-out overlays, shown while the setting is off.
    GameObject* _musicDisabledIcon = nullptr;
    GameObject* _sfxDisabledIcon = nullptr;
    // The gear again, drawn above the dimming; it carries the closer, the picture and the three buttons.
    GameObject* _unFadeAbleSettingsButton = nullptr;
    GameObject* _settingsFade = nullptr;
    // Shown by the exit button; set by the scene.
    GameObject* _quitLevelPanel = nullptr;
    Vector3 _rotationAmount{0.f, 0.f, 120.f};
    // World x where the folded buttons wait.
    float _buttonMoveAmount = 2.7f;
    bool _isClicked = false;
    bool isMusicOn = true;
    bool isSfxOn = true;

    void Open();
    void Close();
    void ToggleMusic();
    void ToggleSfx();
    void Exit();
    bool isOpen() const { return _isClicked; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOpened();
    void OnClosed();
    // Folds everything above the dimming away at once and opens the board again.
    void HideButtons();
    void OnScreenTouch(Vector2 world);
    void ListenToScreenTouches(bool listen);
    void Slide(float x, float duration, float stagger, float overshoot);
    void PlaceOverGear();
    // Canvas units per world unit, 0 without a camera.
    float UnitsPerWorld() const;
    float GearWorldX() const;
    // Anchored x, under the gear's copy, of a world x.
    float LocalX(float worldX) const;
    Tween Turn(float degrees, float seconds);

    std::vector<std::pair<Button*, UiEvent::ListenerId>> _wiring;
    bool _listening = false;
    // The board lock this gear holds, so that it never sends an unlock without one.
    bool _boardLocked = false;
    Tween _turn;
};

}  // namespace gf
