// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

class GameObject;

// Advances every running tween. (Placeholder: filled in by the tween module.)
class TweenManager {
public:
    // Tweens that update on the fixed step, after the FixedUpdate hooks.
    void RunFixedStep(float /*deltaTime*/) {}
    // Tweens that update on the frame, after routines.
    void RunFrame(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // Tweens whose target is this object are killed without completing.
    void OnObjectDestroyed(GameObject* /*object*/) {}
    void KillAll(bool complete = false) { (void)complete; }
};

}  // namespace gf
