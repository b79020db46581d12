// SPDX-License-Identifier: MIT
#include "engine/tween/TweenManager.h"

#include "engine/core/Transform.h"
#include "engine/tween/IAnchoredTarget.h"
#include "engine/tween/IColorTarget.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace gf {
namespace {

// Fixed steps are float 0.02 s; their sums miss a loop's end by a few nanoseconds.
constexpr double kTimeEpsilon = 1e-5;
constexpr size_t kRecordsUpFront = 256;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.f;

// Folds an angle into (-180, 180]: 350 becomes -10 and -180 becomes 180.
float WrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a <= -180.f) a += 360.f;
    return a;
}

// Returns a reference so that Write can assign through it; an axis other than 0 or 1 selects z.
float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

bool IsRotation(TweenChannel c) { return c == TweenChannel::Rotation || c == TweenChannel::LocalRotation; }

// Damped swing toward the punch and back: 0 at t = 0 and t = 1.
float PunchCurve(float t, float oscillations, float elasticity) {
    float s = std::sin(2.f * std::numbers::pi_v<float> * oscillations * t);
    // Only the swing to the far side is scaled, so with elasticity 0 the value never passes behind
    // the start.
    if (s < 0.f) s *= elasticity;
    return (1.f - t) * s;
}

// Vibrato counts per second: a punch makes vibrato x duration half-swings and a shake as many jolts,
// at least two, so a short punch or shake with a low vibrato still moves.
int Iterations(const TweenRecord& r) {
    // The small addend absorbs rounding: vibrato 10 over 0.69999999 s still gives 7. Vibrato 10
    // over 0.1 s gives 1, which is raised to 2.
    return std::max(2, static_cast<int>(std::floor(static_cast<double>(r.vibrato) * r.duration + 1e-4)));
}

}  // namespace

// A light ball shakes every item of its colour at once, on top of the falls and flights: records for all
// of them up front, so play does not grow the pool.
TweenManager::TweenManager() : _lifeToken(std::make_shared<char>(0)) { Reserve(kRecordsUpFront); }

// Adds free slots and never shrinks the pool. A slot is in _active at most once, so room for every
// slot means that Create can push without reallocating.
void TweenManager::Reserve(size_t count) {
    while (_records.size() < count) {
        _records.emplace_back();
        PushFree(static_cast<uint32_t>(_records.size() - 1));
    }
    _active.reserve(_records.size());
}

// Appends at the tail while Create takes from the head. The slot freed longest ago is reused
// first, which keeps ended tweens readable through their handles for as long as possible.
void TweenManager::PushFree(uint32_t slot) {
    _records[slot].nextFree = UINT32_MAX;
    if (_freeTail == UINT32_MAX) {
        _freeHead = slot;
    } else {
        _records[_freeTail].nextFree = slot;
    }
    _freeTail = slot;
}

Tween TweenManager::Create(TweenRecord*& record) {
    // Ended records are reclaimed before the pool grows, but not while a pass or callback is
    // running. Doubling works because the constructor leaves the pool non-empty.
    if (_freeHead == UINT32_MAX) ReleaseIfIdle();
    if (_freeHead == UINT32_MAX) Reserve(_records.size() * 2);
    const uint32_t slot = _freeHead;
    TweenRecord& r = _records[slot];
    _freeHead = r.nextFree;
    // When the last free slot is taken the tail must be cleared too, or PushFree would link the
    // next slot behind a record in use and leave the head empty.
    if (_freeHead == UINT32_MAX) _freeTail = UINT32_MAX;

    // The generation survives the reset and goes up by one, so older handles to this slot no
    // longer match in Find.
    const uint32_t generation = r.generation + 1;
    r = TweenRecord{};
    r.generation = generation;
    r.state = TweenState::Running;
    // Nonzero only when a callback creates the tween while Invoke is handing over leftover time;
    // the first Advance spends it.
    r.carry = _handOver;
    r.seed = (static_cast<uint64_t>(_random.Next()) << 32) | _random.Next();
    _active.push_back(slot);
    record = &r;
    return Tween(this, _lifeToken, slot, generation);
}

TweenRecord* TweenManager::Find(uint32_t slot, uint32_t generation) {
    if (slot >= _records.size()) return nullptr;
    TweenRecord& r = _records[slot];
    return r.generation == generation && r.state != TweenState::Free ? &r : nullptr;
}

int TweenManager::activeCount() const {
    // Ended records stay in _active until they are released, so its size alone would overcount.
    int n = 0;
    for (uint32_t slot : _active) n += _records[slot].state == TweenState::Running ? 1 : 0;
    return n;
}

void TweenManager::RunFixedStep(float deltaTime) { RunPass(UpdateMode::Fixed, deltaTime); }

void TweenManager::RunFrame(float deltaTime, float unscaledDeltaTime) {
    RunPass(UpdateMode::Frame, deltaTime);
    RunPass(UpdateMode::UnscaledFrame, unscaledDeltaTime);
}

void TweenManager::RunPass(UpdateMode mode, double deltaTime) {
    // Held for the whole pass, because custom getters and setters run outside Invoke and could
    // otherwise trigger a release that compacts _active under the loop.
    ++_busy;
    // Tweens made during the pass wait for the next one.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = _records[_active[i]];
        if (r.state == TweenState::Running && r.mode == mode) Advance(r, deltaTime);
    }
    --_busy;
    ReleaseIfIdle();
}

bool TweenManager::TargetAlive(const TweenRecord& r) const {
    // The flags are needed because an empty weak_ptr also reports expired; without them a tween
    // that has no owner or target would count as dead.
    return (!r.hasOwner || !r.ownerToken.expired()) && (!r.hasTarget || !r.targetToken.expired());
}

// Moves one tween through its delay and as many loops as the step covers. With duration 0.5,
// position 0.4 and a step of 0.3 in an endless tween, the loop end is written, 0.2 is left over,
// and the next turn stops at position 0.2. The target is checked first because Read and Write
// follow raw pointers to it.
void TweenManager::Advance(TweenRecord& r, double deltaTime) {
    if (!TargetAlive(r)) {
        Finish(r, false, 0.0);
        return;
    }
    double dt = deltaTime + r.carry;
    r.carry = 0.0;
    if (r.delayLeft > 0.0) {
        r.delayLeft -= dt;
        if (r.delayLeft > kTimeEpsilon) return;
        // Time beyond the delay goes to the tween itself: a delay of 0.1 and a step of 0.25 leave
        // 0.15 of progress.
        dt = std::max(0.0, -r.delayLeft);
        r.delayLeft = 0.0;
    }
    if (!r.started) Start(r);

    for (;;) {
        const double remaining = r.duration - r.position;
        if (dt + kTimeEpsilon < remaining) {
            r.position += dt;
            ApplyProgress(r);
            return;
        }
        // A step just short of the end counts as reaching it, so remaining can slightly exceed dt;
        // the clamp keeps the leftover from turning negative.
        dt = std::max(0.0, dt - remaining);
        r.position = r.duration;
        ApplyProgress(r);
        // Counted only after the end value is written, because ApplyProgress takes the loop's
        // index and direction from completedLoops.
        ++r.completedLoops;
        Invoke(r.onStepComplete, dt);
        // The step callback may have ended this tween through its handle; going on would run the
        // ending callbacks twice.
        if (r.state != TweenState::Running) return;
        if (r.loops >= 0 && r.completedLoops >= r.loops) {
            Finish(r, true, dt);
            return;
        }
        r.position = 0.0;
        // Makes a shake build new keys. Its generator is not reseeded, so the next loop follows a
        // different path.
        r.shakeSegment = -1;
        // An endless zero-length tween would never leave this loop: one loop per update.
        if (r.duration <= 0.0) return;
    }
}

// Single-axis, angle and alpha channels use v[0] alone, as Write does. A custom tween without a
// getter starts from zero.
TweenValue TweenManager::Read(const TweenRecord& r) const {
    switch (r.channel) {
        case TweenChannel::Position:
            return TweenValue::Of(r.transform->position());
        case TweenChannel::LocalPosition:
            return TweenValue::Of(r.transform->localPosition);
        case TweenChannel::PositionAxis: {
            Vector3 p = r.transform->position();
            return TweenValue::Of(Axis(p, r.axis));
        }
        case TweenChannel::LocalPositionAxis: {
            Vector3 p = r.transform->localPosition;
            return TweenValue::Of(Axis(p, r.axis));
        }
        case TweenChannel::Anchored: {
            const Vector2 p = r.anchored->GetAnchoredPosition();
            return TweenValue::Of(p.x, p.y);
        }
        case TweenChannel::Scale:
            return TweenValue::Of(r.transform->localScale);
        case TweenChannel::Rotation:
            return TweenValue::Of(r.transform->eulerAngles().z);
        case TweenChannel::LocalRotation:
            return TweenValue::Of(r.transform->localEulerAngles.z);
        case TweenChannel::Alpha:
            return TweenValue::Of(r.color->GetColor().a);
        case TweenChannel::Color:
            return TweenValue::Of(r.color->GetColor());
        case TweenChannel::Custom:
            return r.getter ? r.getter() : TweenValue{};
    }
    return {};
}

void TweenManager::Write(TweenRecord& r, const TweenValue& value) {
    switch (r.channel) {
        case TweenChannel::Position:
            r.transform->SetPosition(value.AsVector3());
            break;
        case TweenChannel::LocalPosition:
            r.transform->localPosition = value.AsVector3();
            break;
        case TweenChannel::PositionAxis: {
            // Read afresh on every write, so the other axes keep what another tween or the game
            // has set meanwhile; Rotation and Alpha do the same for their other components.
            Vector3 p = r.transform->position();
            Axis(p, r.axis) = value.v[0];
            r.transform->SetPosition(p);
            break;
        }
        case TweenChannel::LocalPositionAxis:
            Axis(r.transform->localPosition, r.axis) = value.v[0];
            break;
        case TweenChannel::Anchored:
            r.anchored->SetAnchoredPosition(value.AsVector2());
            break;
        case TweenChannel::Scale:
            r.transform->localScale = value.AsVector3();
            break;
        case TweenChannel::Rotation: {
            Vector3 e = r.transform->eulerAngles();
            e.z = value.v[0];
            r.transform->SetEulerAngles(e);
            break;
        }
        case TweenChannel::LocalRotation:
            r.transform->localEulerAngles.z = value.v[0];
            break;
        case TweenChannel::Alpha: {
            Color c = r.color->GetColor();
            c.a = value.v[0];
            r.color->SetColor(c);
            break;
        }
        case TweenChannel::Color:
            r.color->SetColor(value.AsColor());
            break;
        case TweenChannel::Custom:
            if (r.setter) r.setter(value);
            break;
    }
}

// Captures the start value and makes endValue absolute, leaving in change the difference that
// ApplyProgress scales.
void TweenManager::Start(TweenRecord& r) {
    r.started = true;
    r.startValue = Read(r);
    if (r.shape == TweenShape::Lerp) {
        TweenValue end = r.relative ? r.startValue + r.endValue : r.endValue;
        if (IsRotation(r.channel) && r.rotateMode == RotateMode::Shortest) {
            // From 350 to 10 the difference of -340 wraps to 20, so the end becomes 370. A
            // relative turn of 270 likewise becomes -90.
            end.v[0] = r.startValue.v[0] + WrapAngle(end.v[0] - r.startValue.v[0]);
        }
        r.endValue = end;
        r.change = end - r.startValue;
    } else {
        // Seeding from the record makes the shake independent of other tweens created or advanced
        // in between.
        r.random.Seed(r.seed);
        r.shakeSegment = -1;
    }
}

// Gives the offset at one key, zero at the first and last so that the shake leaves from and
// returns to the start value. Keys must be requested in rising order, because each call draws
// random numbers and builds on the previous angle.
TweenValue TweenManager::ShakeKey(TweenRecord& r, int key) {
    const int segments = Iterations(r);
    if (key <= 0 || key >= segments) return {};
    const float spread = std::clamp(r.randomness, 0.f, 180.f);
    const bool angular = IsRotation(r.channel);
    if (key == 1) {
        r.shakeAngle = angular ? r.random.Range(-spread, spread) : r.random.Range(0.f, 360.f);
    } else {
        // Heads roughly opposite to the last jolt: after 30 degrees with a spread of 90, the next
        // angle lies between 120 and 300.
        r.shakeAngle = std::fmod(r.shakeAngle + 180.f + r.random.Range(-spread, spread), 360.f);
    }
    // With five segments, fading gives keys 1 to 4 the amplitudes 0.8, 0.6, 0.4 and 0.2.
    const float amplitude = r.fadeOut ? 1.f - static_cast<float>(key) / static_cast<float>(segments) : 1.f;
    const float c = std::cos(r.shakeAngle * kDegreesToRadians);
    const float s = std::sin(r.shakeAngle * kDegreesToRadians);
    if (angular) return TweenValue::Of(c * r.amount.v[0] * amplitude);
    return TweenValue::Of(c * r.amount.v[0] * amplitude, s * r.amount.v[1] * amplitude);
}

void TweenManager::ApplyProgress(TweenRecord& r) {
    // A zero duration counts as finished, which also avoids dividing by it.
    const float t =
        r.duration > 0.0 ? static_cast<float>(std::clamp(r.position / r.duration, 0.0, 1.0)) : 1.f;
    if (r.shape != TweenShape::Lerp) {
        // Ends exactly on the start value, free of rounding left by the curve.
        if (t >= 1.f) {
            Write(r, r.startValue);
            return;
        }
        // OutBack goes above 1, while the punch damping and the segment index need progress within
        // 0 to 1.
        const float e = std::clamp(EaseValue(r.ease, t), 0.f, 1.f);
        if (r.shape == TweenShape::Punch) {
            // Iterations counts half-swings and PunchCurve takes full ones, so 5 becomes 2.5
            // oscillations.
            Write(r, r.startValue +
                         r.amount * PunchCurve(e, static_cast<float>(Iterations(r)) / 2.f, r.elasticity));
            return;
        }
        const int segments = Iterations(r);
        const float x = e * static_cast<float>(segments);
        // Never steps back to an earlier segment, as its keys are gone; the upper limit keeps full
        // progress in the last segment.
        const int key = std::max(r.shakeSegment, std::min(segments - 1, static_cast<int>(x)));
        // Skipped keys are still generated, so one long step follows the same path as many short
        // ones. With 5 segments and e = 0.5, x is 2.5 and the value ends halfway between keys 2
        // and 3.
        while (r.shakeSegment < key) {
            ++r.shakeSegment;
            r.shakeFrom = r.shakeSegment == 0 ? TweenValue{} : r.shakeTo;
            r.shakeTo = ShakeKey(r, r.shakeSegment + 1);
        }
        const float f = std::clamp(x - static_cast<float>(key), 0.f, 1.f);
        Write(r, r.startValue + r.shakeFrom + (r.shakeTo - r.shakeFrom) * f);
        return;
    }
    const int loop = r.completedLoops;
    const bool backward = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float e = EaseValue(r.ease, backward ? 1.f - t : t);
    if (r.loopType == LoopType::Incremental && loop > 0) {
        // On the third loop (index 2), a start of 10 and a change of 5 at e = 0.4 give 10 + 5 *
        // 2.4 = 22.
        Write(r, r.startValue + r.change * (static_cast<float>(loop) + e));
    } else if (e == 0.f) {
        Write(r, r.startValue);
    } else if (e == 1.f) {
        // Written directly, since start plus change can round to something other than the end
        // value.
        Write(r, r.endValue);
    } else {
        Write(r, r.startValue + r.change * e);
    }
}

// Jumps to where the final loop ends by setting that loop's index first. A two-loop yoyo gets
// index 1, runs backward and so lands on its start value; an endless tween finishes its current
// loop. A tween still in its delay has to be started here, or it would have no start value.
void TweenManager::ApplyEnd(TweenRecord& r) {
    if (!r.started) Start(r);
    if (r.loops >= 0) r.completedLoops = std::max(r.loops - 1, 0);
    r.position = r.duration;
    ApplyProgress(r);
    ++r.completedLoops;
}

void TweenManager::Invoke(const std::function<void()>& callback, double handOver) {
    if (!callback) return;
    ++_busy;
    // Saved and restored so that a nested callback does not change the time the outer one hands to
    // tweens it creates afterwards.
    const double saved = _handOver;
    _handOver = handOver;
    callback();
    _handOver = saved;
    --_busy;
}

void TweenManager::Finish(TweenRecord& r, bool completed, double leftover) {
    // Set before any callback runs, so a Kill from inside one finds no running record and cannot
    // end the tween again.
    r.state = completed ? TweenState::Completed : TweenState::Killed;
    _hasEnded = true;
    if (completed) Invoke(r.onComplete, leftover);
    Invoke(r.onKill, completed ? leftover : 0.0);
    if (r.onEnded) Invoke([&r, completed] { r.onEnded(completed); }, completed ? leftover : 0.0);
}

void TweenManager::End(TweenRecord& r, bool complete) {
    if (r.state != TweenState::Running) return;
    // A target that is gone cannot take the end value, so the request to complete becomes a plain
    // kill.
    if (complete && TargetAlive(r)) {
        ApplyEnd(r);
        Finish(r, true, 0.0);
    } else {
        Finish(r, false, 0.0);
    }
}

void TweenManager::OnObjectDestroyed(GameObject* object) {
    if (!object) return;
    ++_busy;
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = _records[_active[i]];
        if (r.state == TweenState::Running && r.owner == object) Finish(r, false, 0.0);
    }
    --_busy;
}

int TweenManager::KillTarget(GameObject* object, bool complete) {
    if (!object) return 0;
    int n = 0;
    ++_busy;
    // Fixed before the walk, so a tween that a callback starts on the same object is not killed
    // with the old ones.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = _records[_active[i]];
        if (r.state == TweenState::Running && r.owner == object) {
            End(r, complete);
            ++n;
        }
    }
    --_busy;
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    ++_busy;
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = _records[_active[i]];
        if (r.state == TweenState::Running) {
            End(r, complete);
            // Tweens already ended by another tween's callback during the walk are not counted.
            ++n;
        }
    }
    --_busy;
    ReleaseIfIdle();
    return n;
}

void TweenManager::ReleaseIfIdle() {
    if (_busy == 0 && _hasEnded) ReleaseEnded();
}

// Compacts _active in place and keeps creation order; the write index never passes the read
// position, so no unread slot is overwritten.
void TweenManager::ReleaseEnded() {
    _hasEnded = false;
    size_t kept = 0;
    for (uint32_t slot : _active) {
        TweenRecord& r = _records[slot];
        if (r.state == TweenState::Running) {
            _active[kept++] = slot;
            continue;
        }
        // The ending state stays so a handle can still ask IsComplete() until the slot is reused.
        r.getter = nullptr;
        // Clearing the functions frees what they captured now instead of when the slot is reused.
        r.setter = nullptr;
        r.onComplete = nullptr;
        r.onStepComplete = nullptr;
        r.onKill = nullptr;
        r.onEnded = nullptr;
        r.ownerToken.reset();
        r.targetToken.reset();
        r.owner = nullptr;
        r.transform = nullptr;
        r.anchored = nullptr;
        r.color = nullptr;
        PushFree(slot);
    }
    _active.resize(kept);
}

}  // namespace gf
