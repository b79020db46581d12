// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"

namespace gf {

class GameObject;
class Image;
class RectTransform;

// A finger that taps a node again and again, with a ring where it lands, until stopped. It takes no
// press: the first press anywhere puts it away and still reaches what is under it.
class TapHintPanel : public Component {
public:
    static constexpr float kMoveSeconds = 1.f;
    static constexpr float kRingSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kPauseMilliseconds = 1000;
    // Where the finger starts beside the target, world units.
    static constexpr Vector2 kStartOffset{0.5f, -1.f};
    static constexpr float kRingStartScale = 0.5f;

    Image* _finger = nullptr;
    RectTransform* _circle = nullptr;

    // Builds the panel under `parent` (a node that fills the screen), inactive.
    static GameObject* Create(GameObject* parent);

    // Starts the loop at `target`.
    void Play(RectTransform* target);
    // Ends the loop after the current round and stops the hint's tweens.
    void Stop();
    bool stopped() const { return _stop; }

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    Task<void> Loop(Handle<RectTransform> target);

    bool _stop = true;
};

}  // namespace gf
