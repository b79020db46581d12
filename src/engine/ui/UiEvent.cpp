// SPDX-License-Identifier: MIT
#include "engine/ui/UiEvent.h"

#include <algorithm>

namespace gf {

// Keeps callbacks in the order they were added and walks them by index, so the list can change in
// the middle of a call. Removal during a call only empties the entry; the outermost Invoke erases
// emptied entries once _invoking is back to 0.
UiEvent::ListenerId UiEvent::AddListener(std::function<void()> listener) {
    const ListenerId id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void UiEvent::RemoveListener(ListenerId id) {
    for (auto& [listenerId, listener] : _listeners) {
        if (listenerId == id) listener = nullptr;
    }
    if (_invoking == 0) std::erase_if(_listeners, [](const auto& l) { return !l.second; });
}

void UiEvent::RemoveAllListeners() {
    for (auto& entry : _listeners) entry.second = nullptr;
    if (_invoking == 0) _listeners.clear();
}

void UiEvent::Invoke() {
    _invoking++;
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied: the listener may remove itself, and the list may grow under it.
        if (auto listener = _listeners[i].second) listener();
    }
    // A nested Invoke leaves emptied entries in place, because the outer loop still indexes up to
    // its own count.
    if (--_invoking == 0) std::erase_if(_listeners, [](const auto& l) { return !l.second; });
}

int UiEvent::listenerCount() const {
    return static_cast<int>(std::count_if(_listeners.begin(), _listeners.end(),
                                          [](const auto& l) { return l.second != nullptr; }));
}

}  // namespace gf
