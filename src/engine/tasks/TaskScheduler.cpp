// SPDX-License-Identifier: MIT
#include "engine/tasks/TaskScheduler.h"

#include "engine/tasks/detail/TaskBase.h"

#include <algorithm>
#include <limits>

namespace gf {

void TaskScheduler::RunFixedStep() {
    DrainReady();
    RunQueue(_fixedWaits);
}

void TaskScheduler::RunFrame() {
    DrainReady();
    RunQueue(_frameWaits);
}

double TaskScheduler::SecondsUntilDue() const {
    if (!_ready.empty() || !_fixedWaits.empty()) return 0.0;
    double soonest = std::numeric_limits<double>::infinity();
    _frameWaits.ForEach([&soonest](const detail::ListNode& node) {
        soonest = std::min(soonest, static_cast<const detail::WaitNode&>(node).SecondsUntilDue());
    });
    return soonest;
}

void TaskScheduler::RunQueue(detail::IntrusiveList& queue) {
    // Waits added while this tick runs land in `queue` and wait for the next tick; the ones that are not
    // due yet go back in front of them, so resumption order stays the order of the co_awaits.
    detail::IntrusiveList pending;
    detail::IntrusiveList kept;
    pending.SpliceBack(queue);
    while (auto* node = static_cast<detail::WaitNode*>(pending.PopFront())) {
        if (node->IsDue()) {
            node->handle.resume();  // the node may be gone after this
        } else {
            kept.PushBack(*node);
        }
    }
    queue.SpliceFront(kept);
}

void TaskScheduler::DrainReady() {
    while (auto* node = static_cast<detail::WaitNode*>(_ready.PopFront())) node->handle.resume();
}

void TaskScheduler::MakeReady(detail::WaitNode& node) {
    node.Unlink();
    _ready.PushBack(node);
}

void TaskScheduler::Bind(detail::PromiseBase& promise, Component* owner) {
    promise.ownerLink.Unlink();
    auto& list = _owned[owner];
    if (!list) list = std::make_unique<detail::IntrusiveList>();
    list->PushBack(promise.ownerLink);
}

void TaskScheduler::Kill(detail::PromiseBase& promise) {
    if (promise.holder) {
        promise.holder->_promise = nullptr;
        promise.holder->_killed = true;
        promise.holder = nullptr;
    }
    promise.self.destroy();
}

void TaskScheduler::OnComponentDestroyed(Component* component) {
    auto it = _owned.find(component);
    if (it == _owned.end()) return;
    detail::IntrusiveList* list = it->second.get();
    // Destroying one frame may destroy others of the same owner (its children); each unhooks itself.
    while (auto* link = static_cast<detail::PromiseLink*>(list->PopFront())) Kill(*link->promise);
    _owned.erase(component);
}

void TaskScheduler::Shutdown() {
    while (auto* link = static_cast<detail::PromiseLink*>(_frames.PopFront())) Kill(*link->promise);
    // Every wait lives in a frame, so the queues are empty now; clearing guards against stray nodes.
    _ready.Clear();
    _frameWaits.Clear();
    _fixedWaits.Clear();
    _owned.clear();
}

}  // namespace gf
