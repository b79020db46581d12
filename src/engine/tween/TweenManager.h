// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenRandom.h"
#include "engine/tween/TweenRecord.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace gf {

class GameObject;

// Owns and advances every tween. The engine runs the fixed-step pass after the FixedUpdate hooks
// and the frame pass after routines; tweens are made through gf::Tweens.
class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Tweens that update on the fixed step.
    void RunFixedStep(float deltaTime);
    // Tweens that update on the frame (scaled) and on the unscaled frame.
    void RunFrame(float deltaTime, float unscaledDeltaTime);
    // Tweens whose target is this object are killed without completing.
    void OnObjectDestroyed(GameObject* object);
    // Every tween ends; with `complete` each jumps to its end and completes. Returns how many ended.
    int KillAll(bool complete = false);
    // Every tween of the object ends. Returns how many ended.
    int KillTarget(GameObject* object, bool complete = false);

    // Restarts the generator that seeds shakes (each shake draws its seed when it is created).
    void SetSeed(uint32_t seed) { _random.Seed(seed); }
    // Grows the pool so `count` tweens run without allocating.
    void Reserve(size_t count);
    int activeCount() const;

    // A fresh running record from the pool, for the builders of this module (gf::Tweens).
    Tween Create(TweenRecord*& record);

private:
    friend class Tween;

    void PushFree(uint32_t slot);

    TweenRecord* Find(uint32_t slot, uint32_t generation);
    void RunPass(UpdateMode mode, double deltaTime);
    void Advance(TweenRecord& r, double deltaTime);
    void Start(TweenRecord& r);
    void ApplyProgress(TweenRecord& r);
    void ApplyEnd(TweenRecord& r);
    void Write(TweenRecord& r, const TweenValue& value);
    TweenValue Read(const TweenRecord& r) const;
    TweenValue ShakeKey(TweenRecord& r, int key);
    // Runs the ending callbacks; returns once the record is Completed or Killed.
    void Finish(TweenRecord& r, bool completed, double leftover);
    void End(TweenRecord& r, bool complete);
    void ReleaseEnded();
    // Releases ended records unless a pass or a callback is still running.
    void ReleaseIfIdle();
    void Invoke(const std::function<void()>& callback, double handOver);
    bool TargetAlive(const TweenRecord& r) const;

    std::shared_ptr<char> _lifeToken;
    std::deque<TweenRecord> _records;  // a deque: records keep their address while callbacks add tweens
    std::vector<uint32_t> _active;     // slots in creation order
    uint32_t _freeHead = UINT32_MAX;
    uint32_t _freeTail = UINT32_MAX;
    int _busy = 0;  // passes and callbacks running; records are released only at 0
    bool _hasEnded = false;
    double _handOver = 0.0;  // leftover time given to tweens made inside a completion callback
    TweenRandom _random{0x9e3779b97f4a7c15ull};
};

}  // namespace gf
