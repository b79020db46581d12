// SPDX-License-Identifier: MIT
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace gf {

// Each call on a handle looks its record up again by slot and generation, so a handle whose slot
// has been reused finds nothing instead of touching another tween. The token is checked before the
// manager pointer is followed, because that pointer dangles once the manager is gone. Setters,
// Kill and IsActive go through RunningRecord and ignore ended tweens, while IsComplete,
// CompletedLoops and Elapsed can still read an ended record until its slot is reused.
TweenRecord* Tween::Record() const {
    if (!_manager || _managerToken.expired()) return nullptr;
    return _manager->Find(_slot, _generation);
}

TweenRecord* Tween::RunningRecord() const {
    TweenRecord* r = Record();
    return r && r->state == TweenState::Running ? r : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = RunningRecord()) r->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = RunningRecord()) {
        // Every negative count is stored as -1, which Advance treats as endless.
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode) {
    if (TweenRecord* r = RunningRecord()) r->mode = mode;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once started, because the delay is spent and the start value already read.
    if (TweenRecord* r = RunningRecord(); r && !r->started) r->delayLeft = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Start folds this flag into endValue, so changing it later would have no effect.
    if (TweenRecord* r = RunningRecord(); r && !r->started) r->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = RunningRecord()) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenRecord* r = RunningRecord()) r->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenRecord* r = RunningRecord()) r->onKill = std::move(callback);
    return *this;
}

Tween& Tween::AddEndListener(std::function<void(bool completed)> listener) {
    if (TweenRecord* r = RunningRecord()) {
        // The record holds a single function, so a further listener is wrapped together with the
        // earlier one, which runs first.
        if (r->onEnded) {
            r->onEnded = [first = std::move(r->onEnded), then = std::move(listener)](bool completed) {
                first(completed);
                then(completed);
            };
        } else {
            r->onEnded = std::move(listener);
        }
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenRecord* r = RunningRecord()) _manager->End(*r, complete);
}

bool Tween::IsActive() const { return RunningRecord() != nullptr; }

bool Tween::IsComplete() const {
    const TweenRecord* r = Record();
    return r && r->state == TweenState::Completed;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Record();
    return r ? r->completedLoops : 0;
}

float Tween::Elapsed() const {
    const TweenRecord* r = Record();
    return r ? static_cast<float>(r->position) : 0.f;
}

}  // namespace gf
