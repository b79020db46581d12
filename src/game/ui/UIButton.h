// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace gf {

class Button;
class RectTransform;

// The press feel every tappable screen element shares: a quick shrink while the finger is down, a
// spring back on release, and the click sound when the press counts. Sits beside an engine Button,
// which must be on the node before it.
class UIButton : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    static constexpr float kPressedScale = 0.95f;
    static constexpr float kScaleSeconds = 0.075f;

    Tween ScaleDownTween;
    Tween ScaleUpTween;

    void OnPointerDown(const PointerEventData& data) final;
    void OnPointerUp(const PointerEventData& data) final;
    void OnPointerClick(const PointerEventData& data) final;

    Button* button() const { return _button; }
    RectTransform* rectTransform() const { return _rectTransform; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Called only while the Button is interactable; subclasses call the base first to keep the feel.
    // Stops both tweens, plays the click sound, scale 1 at once.
    virtual void DoOnClick();
    // Shrinks to kPressedScale.
    virtual void DoOnPointerDown();
    // Springs back to 1.
    virtual void DoOnPointerUp();
    // Whether presses shrink and spring back (bars that are not clickable stay still).
    virtual bool PressFeedback() const { return true; }

private:
    bool Live() const;
    void StopTweens();

    Button* _button = nullptr;
    RectTransform* _rectTransform = nullptr;
};

}  // namespace gf
