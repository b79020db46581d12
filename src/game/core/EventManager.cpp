// SPDX-License-Identifier: MIT
#include "game/core/EventManager.h"

#include <algorithm>
#include <string>

namespace gf {

void EventManager::Add(GameEvents event, const EventHandler& handler) {
    HandlerSet& set = _handlers[event];
    if (std::find(set.handlers.begin(), set.handlers.end(), handler) != set.handlers.end()) return;
    set.handlers.push_back(handler);
    ++set.version;
}

void EventManager::Remove(GameEvents event, const EventHandler& handler) {
    const auto found = _handlers.find(event);
    if (found == _handlers.end()) return;
    HandlerSet& set = found->second;
    const auto it = std::find(set.handlers.begin(), set.handlers.end(), handler);
    if (it == set.handlers.end()) return;
    set.handlers.erase(it);
    ++set.version;
}

void EventManager::Walk(GameEvents event, const void* values) {
    const auto found = _handlers.find(event);
    if (found == _handlers.end()) return;
    // Sets are never erased and map nodes do not move, so `set` stays valid across handlers.
    const HandlerSet& set = found->second;
    const unsigned version = set.version;
    for (size_t i = 0; i < set.handlers.size(); ++i) {
        const EventHandler handler = set.handlers[i];  // a copy: the handler may grow the vector
        handler.Invoke(values);
        if (set.version != version) {
            throw InvalidOperationException("handlers of event " + std::to_string(static_cast<int>(event)) +
                                            " changed while it was being broadcast");
        }
    }
}

}  // namespace gf
