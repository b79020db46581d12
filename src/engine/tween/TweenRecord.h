// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenRandom.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace gf {

class GameObject;
class IAnchoredTarget;
class IColorTarget;
class Transform;

// Four floats that carry any tweened value (float, Vector2, Vector3, Color) through one code path.
struct TweenValue {
    float v[4] = {0.f, 0.f, 0.f, 0.f};

    static TweenValue Of(float x, float y = 0.f, float z = 0.f, float w = 0.f) { return {{x, y, z, w}}; }
    static TweenValue Of(Vector2 p) { return {{p.x, p.y, 0.f, 0.f}}; }
    static TweenValue Of(Vector3 p) { return {{p.x, p.y, p.z, 0.f}}; }
    static TweenValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    Vector2 AsVector2() const { return {v[0], v[1]}; }
    Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
    template <typename T>
    T As() const {
        if constexpr (std::is_same_v<T, float>) {
            return v[0];
        } else if constexpr (std::is_same_v<T, Vector2>) {
            return AsVector2();
        } else if constexpr (std::is_same_v<T, Vector3>) {
            return AsVector3();
        } else {
            static_assert(std::is_same_v<T, Color>, "a tweened value is a float, Vector2, Vector3 or Color");
            return AsColor();
        }
    }

    TweenValue operator+(const TweenValue& o) const {
        return {{v[0] + o.v[0], v[1] + o.v[1], v[2] + o.v[2], v[3] + o.v[3]}};
    }
    TweenValue operator-(const TweenValue& o) const {
        return {{v[0] - o.v[0], v[1] - o.v[1], v[2] - o.v[2], v[3] - o.v[3]}};
    }
    TweenValue operator*(float s) const { return {{v[0] * s, v[1] * s, v[2] * s, v[3] * s}}; }
};

// The property a tween writes.
enum class TweenChannel : uint8_t {
    Position,       // world position
    LocalPosition,  // local position
    PositionAxis,   // one axis of the world position
    LocalPositionAxis,
    Anchored,       // IAnchoredTarget
    Scale,          // local scale
    Rotation,       // world z angle
    LocalRotation,  // local z angle
    Alpha,          // IColorTarget alpha
    Color,          // IColorTarget colour
    Custom,         // getter/setter
};

// How the written value follows the progress.
enum class TweenShape : uint8_t { Lerp, Punch, Shake };

enum class TweenState : uint8_t { Free, Running, Completed, Killed };

// One pooled tween; lives in TweenManager, reached by handles through slot and generation.
struct TweenRecord {
    uint32_t generation = 0;
    uint32_t nextFree = UINT32_MAX;
    TweenState state = TweenState::Free;
    TweenChannel channel = TweenChannel::Custom;
    TweenShape shape = TweenShape::Lerp;
    UpdateMode mode = UpdateMode::Frame;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Shortest;
    uint8_t axis = 0;
    bool started = false;
    bool relative = false;
    bool inCallback = false;

    int loops = 1;  // -1: endless
    int completedLoops = 0;
    double duration = 0.0;
    double delayLeft = 0.0;
    double position = 0.0;  // seconds into the current loop
    double carry = 0.0;     // time handed over by the tween whose completion started this one

    GameObject* owner = nullptr;
    std::weak_ptr<const void> ownerToken;
    std::weak_ptr<const void> targetToken;
    bool hasOwner = false;
    bool hasTarget = false;
    Transform* transform = nullptr;
    IAnchoredTarget* anchored = nullptr;
    IColorTarget* color = nullptr;

    TweenValue endValue;    // as given; relative to the start when `relative`
    TweenValue startValue;  // captured when the tween starts
    TweenValue change;      // end - start of the first loop

    TweenValue amount;  // punch vector or shake strength
    int vibrato = 10;
    float elasticity = 1.f;
    float randomness = 90.f;
    bool fadeOut = true;
    TweenRandom random;
    uint64_t seed = 0;
    int shakeSegment = -1;  // index of the key offset the shake is heading away from
    float shakeAngle = 0.f;
    TweenValue shakeFrom;
    TweenValue shakeTo;

    std::function<TweenValue()> getter;
    std::function<void(const TweenValue&)> setter;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    std::function<void()> onKill;
    // Last of all, with whether it completed: what awaiting a tween listens to.
    std::function<void(bool)> onEnded;
};

}  // namespace gf
