// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenRecord.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace gf {

class GameObject;
class IAnchoredTarget;
class IColorTarget;
class Transform;
class TweenManager;

// Starts tweens on the current engine's TweenManager. Every tween runs on the frame with Ease::OutQuad
// (punch and shake: Ease::Linear) until told otherwise, takes its start value when it starts (after its
// delay), and dies with its target's GameObject. Formulas and the ending contract: docs/tweens.md.
class Tweens {
public:
    static TweenManager& Manager();

    // World position.
    static Tween Move(Transform* target, Vector3 to, float duration);
    static Tween LocalMove(Transform* target, Vector3 to, float duration);
    // One axis of the world or local position; the other axes are left to whoever else moves them.
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    static Tween MoveZ(Transform* target, float to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    static Tween LocalMoveZ(Transform* target, float to, float duration);
    static Tween AnchoredMove(IAnchoredTarget* target, Vector2 to, float duration);
    // Local scale.
    static Tween Scale(Transform* target, Vector3 to, float duration);
    static Tween Scale(Transform* target, float uniform, float duration);
    // Z angle in degrees, world or local.
    static Tween Rotate(Transform* target, float degrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform* target, float degrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    // Alpha only, or the whole colour.
    static Tween Fade(IColorTarget* target, float alpha, float duration);
    static Tween ColorTo(IColorTarget* target, Color to, float duration);

    // Any value (float, Vector2, Vector3, Color, as the getter returns it) through a getter and a setter;
    // `owner` (may be null) kills the tween when destroyed. The callables are kept as they are, so small
    // ones (a pointer or two) stay inside the tween's callbacks and do not reach the heap.
    template <typename Get, typename Set>
    static Tween Value(GameObject* owner, Get get, Set set, std::decay_t<std::invoke_result_t<Get&>> to,
                       float duration) {
        using T = std::decay_t<std::invoke_result_t<Get&>>;
        return Custom(
            owner, [get = std::move(get)]() mutable { return TweenValue::Of(get()); },
            [set = std::move(set)](const TweenValue& v) mutable { set(v.As<T>()); }, TweenValue::Of(to),
            duration);
    }

    // Damped swing of the local position / z angle / local scale toward `punch` and back to the start.
    // vibrato: half-swings per second (at least two in all); elasticity 0..1: how far the swing passes the
    // start.
    static Tween PunchPosition(Transform* target, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.f);
    static Tween PunchRotation(Transform* target, float degrees, float duration, int vibrato = 10,
                               float elasticity = 1.f);
    static Tween PunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);

    // Random jolts of the local position / z angle / local scale, back at the start when done.
    // vibrato: jolts per second (at least two in all); randomness: degrees a jolt may turn away from
    // reversing the previous one; fadeOut: the strength falls to 0 over the duration.
    static Tween ShakePosition(Transform* target, float duration, Vector2 strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakePosition(Transform* target, float duration, float strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* target, float duration, float degrees, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeScale(Transform* target, float duration, Vector2 strength, int vibrato = 10,
                            float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeScale(Transform* target, float duration, float strength, int vibrato = 10,
                            float randomness = 90.f, bool fadeOut = true);

    // Ends every tween of the object (see TweenManager::KillTarget).
    static int Kill(GameObject* target, bool complete = false);
    static int KillAll(bool complete = false);

private:
    static Tween Custom(GameObject* owner, std::function<TweenValue()> get,
                        std::function<void(const TweenValue&)> set, TweenValue to, float duration);
};

}  // namespace gf
