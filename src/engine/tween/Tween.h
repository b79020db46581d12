// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace gf {

class TweenManager;
struct TweenRecord;

// Weak handle to a running tween. Setters chain and do nothing once the tween has ended;
// a default handle or one whose tween (or manager) is gone is simply inactive.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // count -1 loops forever; 0 is taken as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetUpdate(UpdateMode mode);
    // Seconds to wait before the start value is taken and the tween begins.
    Tween& SetDelay(float seconds);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(std::function<void()> callback);
    // After each loop, the last one included (before OnComplete).
    Tween& OnStepComplete(std::function<void()> callback);
    // Always last, once: after OnComplete, or alone when killed.
    Tween& OnKill(std::function<void()> callback);

    // After OnKill, with whether the tween completed; listeners add up (awaiting uses it).
    Tween& AddEndListener(std::function<void(bool completed)> listener);

    // Ends the tween; with `complete` it jumps to its end value and completes.
    void Kill(bool complete = false);
    bool IsActive() const;
    // True once the tween completed, as long as its pooled record has not been reused.
    bool IsComplete() const;
    int CompletedLoops() const;
    // Seconds into the current loop (0 while waiting for the delay).
    float Elapsed() const;

    bool operator==(const Tween& o) const {
        return _manager == o._manager && _slot == o._slot && _generation == o._generation;
    }

private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::weak_ptr<const void> managerToken, uint32_t slot, uint32_t generation)
        : _manager(manager), _managerToken(std::move(managerToken)), _slot(slot), _generation(generation) {}

    TweenRecord* Record() const;
    TweenRecord* RunningRecord() const;

    TweenManager* _manager = nullptr;
    std::weak_ptr<const void> _managerToken;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

}  // namespace gf
