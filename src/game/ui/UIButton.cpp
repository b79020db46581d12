// SPDX-License-Identifier: MIT
#include "game/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/Sfx.h"

namespace gf {

// Takes pointer events in two layers: the final OnPointer methods check that the engine Button is
// interactable, then call the virtual DoOn methods that subclasses extend. Down and up drive the
// same scale, so each kills the other's tween first, and a click ends both. Without a Button on
// the node, Live is false and presses do nothing.
void UIButton::Awake() {
    _button = gameObject()->GetComponent<Button>();
    _rectTransform = gameObject()->GetComponent<RectTransform>();
}

// A node disabled in mid-press would otherwise come back shrunk, since OnDisable stops the tweens
// without resetting the scale.
void UIButton::OnEnable() { transform()->localScale = {1.f, 1.f, 1.f}; }

void UIButton::OnDisable() { StopTweens(); }

bool UIButton::Live() const { return _button && _button->IsInteractable(); }

void UIButton::StopTweens() {
    ScaleDownTween.Kill();
    ScaleUpTween.Kill();
}

void UIButton::OnPointerDown(const PointerEventData&) {
    if (Live()) DoOnPointerDown();
}

void UIButton::OnPointerUp(const PointerEventData&) {
    if (Live()) DoOnPointerUp();
}

void UIButton::OnPointerClick(const PointerEventData&) {
    if (Live()) DoOnClick();
}

void UIButton::DoOnClick() {
    StopTweens();
    Sfx::Play(SFXClips::UIButtonSound);
    transform()->localScale = {1.f, 1.f, 1.f};
}

void UIButton::DoOnPointerDown() {
    if (!PressFeedback()) return;
    // Two scale tweens on one node would fight over it.
    ScaleUpTween.Kill();
    ScaleDownTween = Tweens::Scale(transform(), kPressedScale, kScaleSeconds).SetUpdate(UpdateMode::Fixed);
}

void UIButton::DoOnPointerUp() {
    if (!PressFeedback()) return;
    ScaleDownTween.Kill();
    ScaleUpTween = Tweens::Scale(transform(), 1.f, kScaleSeconds).SetUpdate(UpdateMode::Fixed);
}

}  // namespace gf
