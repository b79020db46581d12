// SPDX-License-Identifier: MIT
#include "game/ui/TapHintPanel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Tasks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/UiSpace.h"

namespace gf {
namespace {

using A = AnchorPreset;

// Plays a looping tap animation over a target. Create builds a ring and a finger and leaves their
// node inactive; Play starts Loop, which in each round places both at the target, slides the
// finger in, grows the ring, fades the finger and pauses. _stop is the shared switch: Play clears
// it, Stop sets it, and Loop reads it only between rounds. A press seen by Update hides the node,
// and OnDisable then calls Stop.
constexpr Vector2 kFingerSize{150.f, 180.f};
constexpr Vector2 kRingSize{190.f, 190.f};

}  // namespace

GameObject* TapHintPanel::Create(GameObject* parent) {
    RectTransform* root = UiBuilder::Node(parent, "TapHintPanel", {A::Stretch, {}, {}});
    RectTransform* circle = UiBuilder::Node(root, "Circle", {A::Center, kRingSize, {}});
    UiBuilder::AddImage(circle, "ui/menu/tap_ring")->raycastTarget = false;
    RectTransform* fingerNode = UiBuilder::Node(root, "Finger", {A::Center, kFingerSize, {}});
    // The fingertip sits at the top-left of the picture, so the tip is what lands on the target.
    fingerNode->pivot = {0.2f, 0.95f};
    Image* finger = UiBuilder::AddImage(fingerNode, "ui/menu/finger");
    finger->raycastTarget = false;
    auto* hint = root->gameObject()->AddComponent<TapHintPanel>();
    hint->_finger = finger;
    hint->_circle = circle;
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

void TapHintPanel::Play(RectTransform* target) {
    _stop = false;
    // The handle lets the loop end by itself when the target is gone at the start of a round.
    Loop(Handle<RectTransform>(target)).BindTo(this).Forget();
}

void TapHintPanel::Stop() {
    // Only the hint's own tweens: the screens around it keep theirs.
    if (_finger) Tweens::Kill(_finger->gameObject());
    if (_circle) Tweens::Kill(_circle->gameObject());
    _stop = true;
}

void TapHintPanel::Update() {
    const Input* input = Input::Current();
    if (!input) return;
    for (const PointerEvent& event : input->pointerEvents()) {
        if (event.phase == PointerPhase::Down) {
            // Hiding the node also stops the tweens through OnDisable, so the first Down is enough
            // and the other events are left unread.
            gameObject()->SetActive(false);
            return;
        }
    }
}

Task<void> TapHintPanel::Loop(Handle<RectTransform> target) {
    auto* panel = gameObject()->GetComponent<RectTransform>();
    RectTransform* finger = _finger->rectTransform();
    while (!_stop && target) {
        // A panel made this frame has not been laid out yet.
        if (Canvas* canvas = panel->canvas()) canvas->LayoutIfChanged();
        const Vector2 at = UiSpace::CenterIn(*target.Get(), *panel);
        // kStartOffset is in world units and is scaled to the panel's own, so the finger starts
        // half a world unit to the right and one below the target.
        const float unit = UiSpace::UnitsPerWorldUnit(panel->rect().height);
        finger->anchoredPosition = at + kStartOffset * unit;
        _circle->anchoredPosition = at;
        // Undoes the last round: the ring goes back to hidden and half size, and the finger
        // regains the alpha that the fade took to 0.
        _circle->gameObject()->SetActive(false);
        _circle->transform()->localScale = Vector3::One() * kRingStartScale;
        Color opaque = _finger->color;
        opaque.a = 1.f;
        _finger->SetColor(opaque);

        const Vector2 size = finger->rect().size();
        // For a finger of 150 by 180 the pivot comes to rest 150 / 3 = 50 to the right and 180 / 2
        // = 90 below the target's centre.
        co_await Tasks::WaitForTween(
            Tweens::AnchoredMove(finger, at + Vector2{size.x / 3.f, -size.y / 2.f}, kMoveSeconds));
        _circle->gameObject()->SetActive(true);
        co_await Tasks::WaitForTween(Tweens::Scale(_circle->transform(), 1.f, kRingSeconds));
        _circle->gameObject()->SetActive(false);
        co_await Tasks::WaitForTween(Tweens::Fade(_finger, 0.f, kFadeSeconds));
        co_await Tasks::Delay(kPauseMilliseconds);
    }
}

}  // namespace gf
