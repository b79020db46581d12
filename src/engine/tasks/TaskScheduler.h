// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/detail/IntrusiveList.h"
#include "engine/tasks/detail/PromiseBase.h"
#include "engine/tasks/detail/WaitNode.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace gf {

class Component;

// Resumes suspended routines from the frame loop and destroys the ones whose owner dies.
// Every queue is intrusive: a wait that goes away unhooks itself, so no queue holds a dead handle.
class TaskScheduler {
public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler() { Shutdown(); }

    // After the FixedUpdate hooks of one fixed step: cancelled waits, then NextFixedStep waits.
    void RunFixedStep();
    // After the Update hooks of a frame: cancelled waits, then NextFrame, Delay and WaitUntil waits.
    void RunFrame();
    // Routines owned by the component are destroyed without resuming.
    void OnComponentDestroyed(Component* component);
    // Engine teardown: every unfinished routine is destroyed without resuming.
    void Shutdown();

    // Seconds of frame time until a parked wait may resume (0: the next frame; infinity: none waits).
    double SecondsUntilDue() const;

    // Unfinished routines (forgotten, held by a Task or bound).
    size_t liveTaskCount() const { return _frames.size(); }
    // Waits parked in the frame, fixed-step and cancellation queues.
    size_t pendingWaitCount() const { return _frameWaits.size() + _fixedWaits.size() + _ready.size(); }

    // The rest is for awaiters and promises.
    void WaitForFrame(detail::WaitNode& node) { _frameWaits.PushBack(node); }
    void WaitForFixedStep(detail::WaitNode& node) { _fixedWaits.PushBack(node); }
    // Takes the node out of its queue; it resumes at the next tick, fixed step or frame.
    void MakeReady(detail::WaitNode& node);
    void AddFrame(detail::PromiseBase& promise) { _frames.PushBack(promise.frameLink); }
    void Bind(detail::PromiseBase& promise, Component* owner);
    // Destroys an unfinished frame without resuming it; its Task turns cancelled.
    void Kill(detail::PromiseBase& promise);

private:
    void DrainReady();
    static void RunQueue(detail::IntrusiveList& queue);

    detail::IntrusiveList _frameWaits;
    detail::IntrusiveList _fixedWaits;
    detail::IntrusiveList _ready;
    detail::IntrusiveList _frames;
    std::unordered_map<Component*, std::unique_ptr<detail::IntrusiveList>> _owned;
};

}  // namespace gf
