// SPDX-License-Identifier: MIT
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/IAnchoredTarget.h"
#include "engine/tween/IColorTarget.h"
#include "engine/tween/TweenManager.h"

#include <cassert>

namespace gf {
namespace {

// Builds records for the TweenManager. Each factory has the manager create a record, fills in its
// channel, target, end value and duration, and returns the handle created with it; nothing is
// animated here. Transform tweens go through Make, and the axis, punch, shake and rotation
// factories then add their own fields to the same record through its out pointer. Colour, anchored
// and custom tweens fill the record directly. Life tokens of the owner, and of the target where it
// is an Object, are stored beside the raw pointers.
void BindOwner(TweenRecord& r, GameObject* owner) {
    r.owner = owner;
    // A null owner is legal (Custom may pass one): the flag is then false and ownerToken is not
    // written, so read the flag before the token.
    r.hasOwner = owner != nullptr;
    if (owner) r.ownerToken = owner->LifeToken();
}

// Interface targets are usually components: their own death ends the tween too.
template <typename Interface>
void BindTarget(TweenRecord& r, Interface* target) {
    // A cross-cast from the interface to Object, which it need not derive from. For a target that
    // is no Object the cast gives null, no token is stored, and the tween is bound to its owner
    // alone.
    if (const auto* object = dynamic_cast<const Object*>(target)) {
        r.targetToken = object->LifeToken();
        r.hasTarget = true;
    }
}

// The common path of the Transform factories. A caller that needs more fields than these passes
// `out` and sets them straight after the call, on the record just created.
Tween Make(Transform* target, TweenChannel channel, TweenValue to, float duration,
           TweenRecord** out = nullptr) {
    // Null is not accepted: the target is dereferenced below to find its owner.
    assert(target && "a tween needs a target");
    TweenRecord* r = nullptr;
    Tween tween = Tweens::Manager().Create(r);
    r->channel = channel;
    r->transform = target;
    r->endValue = to;
    // Negative and NaN durations fail the comparison and become 0: -0.5 is stored as 0, 0.3 is
    // kept.
    r->duration = duration > 0.f ? duration : 0.0;
    BindOwner(*r, target->gameObject());
    if (out) *out = r;
    return tween;
}

// Animates one component: `axis` is 0 for x, 1 for y and 2 for z, and the end value is a single
// float instead of a vector.
Tween MakeAxis(Transform* target, TweenChannel channel, uint8_t axis, float to, float duration) {
    TweenRecord* r = nullptr;
    Tween tween = Make(target, channel, TweenValue::Of(to), duration, &r);
    r->axis = axis;
    return tween;
}

Tween MakePunch(Transform* target, TweenChannel channel, TweenValue punch, float duration, int vibrato,
                float elasticity) {
    TweenRecord* r = nullptr;
    // A punch has no end value of its own, so an empty one is passed; the swing is stored in
    // `amount` below.
    Tween tween = Make(target, channel, {}, duration, &r);
    r->shape = TweenShape::Punch;
    // Replaces the ease that an ordinary tween would keep.
    r->ease = Ease::Linear;
    r->amount = punch;
    r->vibrato = vibrato;
    // Clamped to 0..1, so 1.5 is stored as 1 and -0.2 as 0. The vibrato is stored as given.
    r->elasticity = elasticity < 0.f ? 0.f : elasticity > 1.f ? 1.f : elasticity;
    return tween;
}

// Like MakePunch, leaves the end value empty and puts the strength in `amount`. Vibrato and
// randomness are stored unclamped.
Tween MakeShake(Transform* target, TweenChannel channel, TweenValue strength, float duration, int vibrato,
                float randomness, bool fadeOut) {
    TweenRecord* r = nullptr;
    Tween tween = Make(target, channel, {}, duration, &r);
    r->shape = TweenShape::Shake;
    r->ease = Ease::Linear;
    r->amount = strength;
    r->vibrato = vibrato;
    r->randomness = randomness;
    r->fadeOut = fadeOut;
    return tween;
}

Tween MakeColor(IColorTarget* target, TweenChannel channel, TweenValue to, float duration) {
    assert(target && "a tween needs a target");
    TweenRecord* r = nullptr;
    Tween tween = Tweens::Manager().Create(r);
    r->channel = channel;
    r->color = target;
    r->endValue = to;
    r->duration = duration > 0.f ? duration : 0.0;
    // Two lives are recorded: the GameObject that the target names as its own, and the target
    // itself. A component can be destroyed while its GameObject lives on, so the owner's token
    // alone would not tell.
    BindOwner(*r, target->colorTargetObject());
    BindTarget(*r, target);
    return tween;
}

}  // namespace

TweenManager& Tweens::Manager() {
    // Looked up on each call instead of cached, so tweens go to whichever engine is current at
    // that moment.
    Engine* engine = Engine::Current();
    assert(engine && "tweens need a running engine");
    return engine->tweens();
}

Tween Tweens::Move(Transform* target, Vector3 to, float duration) {
    return Make(target, TweenChannel::Position, TweenValue::Of(to), duration);
}

Tween Tweens::LocalMove(Transform* target, Vector3 to, float duration) {
    return Make(target, TweenChannel::LocalPosition, TweenValue::Of(to), duration);
}

Tween Tweens::MoveX(Transform* target, float to, float duration) {
    return MakeAxis(target, TweenChannel::PositionAxis, 0, to, duration);
}

Tween Tweens::MoveY(Transform* target, float to, float duration) {
    return MakeAxis(target, TweenChannel::PositionAxis, 1, to, duration);
}

Tween Tweens::MoveZ(Transform* target, float to, float duration) {
    return MakeAxis(target, TweenChannel::PositionAxis, 2, to, duration);
}

Tween Tweens::LocalMoveX(Transform* target, float to, float duration) {
    return MakeAxis(target, TweenChannel::LocalPositionAxis, 0, to, duration);
}

Tween Tweens::LocalMoveY(Transform* target, float to, float duration) {
    return MakeAxis(target, TweenChannel::LocalPositionAxis, 1, to, duration);
}

Tween Tweens::LocalMoveZ(Transform* target, float to, float duration) {
    return MakeAxis(target, TweenChannel::LocalPositionAxis, 2, to, duration);
}

// Takes the same steps as Make, but the target is an interface and not a Transform, so it goes
// into `anchored` and needs its own token as well as the owner's.
Tween Tweens::AnchoredMove(IAnchoredTarget* target, Vector2 to, float duration) {
    assert(target && "a tween needs a target");
    TweenRecord* r = nullptr;
    Tween tween = Manager().Create(r);
    r->channel = TweenChannel::Anchored;
    r->anchored = target;
    r->endValue = TweenValue::Of(to.x, to.y);
    r->duration = duration > 0.f ? duration : 0.0;
    BindOwner(*r, target->anchoredTargetObject());
    BindTarget(*r, target);
    return tween;
}

Tween Tweens::Scale(Transform* target, Vector3 to, float duration) {
    return Make(target, TweenChannel::Scale, TweenValue::Of(to), duration);
}

// Sets z too: 1.5 becomes the end value (1.5, 1.5, 1.5).
Tween Tweens::Scale(Transform* target, float uniform, float duration) {
    return Make(target, TweenChannel::Scale, TweenValue::Of(uniform, uniform, uniform), duration);
}

Tween Tweens::Rotate(Transform* target, float degrees, float duration, RotateMode mode) {
    TweenRecord* r = nullptr;
    Tween tween = Make(target, TweenChannel::Rotation, TweenValue::Of(degrees), duration, &r);
    r->rotateMode = mode;
    return tween;
}

Tween Tweens::LocalRotate(Transform* target, float degrees, float duration, RotateMode mode) {
    TweenRecord* r = nullptr;
    Tween tween = Make(target, TweenChannel::LocalRotation, TweenValue::Of(degrees), duration, &r);
    r->rotateMode = mode;
    return tween;
}

Tween Tweens::Fade(IColorTarget* target, float alpha, float duration) {
    return MakeColor(target, TweenChannel::Alpha, TweenValue::Of(alpha), duration);
}

Tween Tweens::ColorTo(IColorTarget* target, Color to, float duration) {
    return MakeColor(target, TweenChannel::Color, TweenValue::Of(to), duration);
}

// Value wraps typed callables into this form, so the record deals only in TweenValue. Only `owner`
// is bound: other objects the callables refer to are not tracked and must outlive the tween.
Tween Tweens::Custom(GameObject* owner, std::function<TweenValue()> get,
                     std::function<void(const TweenValue&)> set, TweenValue to, float duration) {
    TweenRecord* r = nullptr;
    Tween tween = Manager().Create(r);
    r->channel = TweenChannel::Custom;
    r->getter = std::move(get);
    r->setter = std::move(set);
    r->endValue = to;
    r->duration = duration > 0.f ? duration : 0.0;
    BindOwner(*r, owner);
    return tween;
}

// Drives the local position, so a parent that moves meanwhile carries the swing along.
Tween Tweens::PunchPosition(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch(target, TweenChannel::LocalPosition, TweenValue::Of(punch), duration, vibrato,
                     elasticity);
}

Tween Tweens::PunchRotation(Transform* target, float degrees, float duration, int vibrato, float elasticity) {
    return MakePunch(target, TweenChannel::LocalRotation, TweenValue::Of(degrees), duration, vibrato,
                     elasticity);
}

Tween Tweens::PunchScale(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch(target, TweenChannel::Scale, TweenValue::Of(punch), duration, vibrato, elasticity);
}

Tween Tweens::ShakePosition(Transform* target, float duration, Vector2 strength, int vibrato,
                            float randomness, bool fadeOut) {
    return MakeShake(target, TweenChannel::LocalPosition, TweenValue::Of(strength.x, strength.y), duration,
                     vibrato, randomness, fadeOut);
}

// One strength for both axes: 5 shakes with (5, 5). The Vector2 argument selects the overload
// above.
Tween Tweens::ShakePosition(Transform* target, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakePosition(target, duration, Vector2{strength, strength}, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform* target, float duration, float degrees, int vibrato, float randomness,
                            bool fadeOut) {
    return MakeShake(target, TweenChannel::LocalRotation, TweenValue::Of(degrees), duration, vibrato,
                     randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform* target, float duration, Vector2 strength, int vibrato, float randomness,
                         bool fadeOut) {
    return MakeShake(target, TweenChannel::Scale, TweenValue::Of(strength.x, strength.y), duration, vibrato,
                     randomness, fadeOut);
}

// Forwards like the single-strength ShakePosition; only x and y get a strength.
Tween Tweens::ShakeScale(Transform* target, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    return ShakeScale(target, duration, Vector2{strength, strength}, vibrato, randomness, fadeOut);
}

int Tweens::Kill(GameObject* target, bool complete) { return Manager().KillTarget(target, complete); }

int Tweens::KillAll(bool complete) { return Manager().KillAll(complete); }

}  // namespace gf
