// SPDX-License-Identifier: MIT
#include "game/core/EventManager.h"

#include <algorithm>
#include <string>

namespace gf {

EventManager::Table& EventManager::TableFor(size_t argumentCount) {
    switch (argumentCount) {
        case 0:
            return _actionHandlers;
        case 1:
            return _actionHandlersWithOneArg;
        case 2:
            return _actionHandlersWithTwoArgs;
        default:
            return _actionHandlersWithThreeArgs;
    }
}

void EventManager::Add(size_t argumentCount, GameEvents event, const EventHandler& handler) {
    HandlerSet& set = TableFor(argumentCount)[event];
    if (std::find(set.handlers.begin(), set.handlers.end(), handler) != set.handlers.end()) return;
    set.handlers.push_back(handler);
    ++set.version;
}

void EventManager::Remove(size_t argumentCount, GameEvents event, const EventHandler& handler) {
    Table& table = TableFor(argumentCount);
    const auto found = table.find(event);
    if (found == table.end()) return;
    HandlerSet& set = found->second;
    const auto it = std::find(set.handlers.begin(), set.handlers.end(), handler);
    if (it == set.handlers.end()) return;
    set.handlers.erase(it);
    ++set.version;
}

void EventManager::Walk(size_t argumentCount, GameEvents event, EventHandler::Signature signature,
                        const void* values) {
    Table& table = TableFor(argumentCount);
    const auto found = table.find(event);
    if (found == table.end()) return;
    // Sets are never erased and map nodes do not move, so `set` stays valid across handlers.
    const HandlerSet& set = found->second;
    const unsigned version = set.version;
    for (size_t i = 0; i < set.handlers.size(); ++i) {
        const EventHandler handler = set.handlers[i];  // a copy: the handler may grow the vector
        if (handler.signature() != signature) continue;
        handler.Invoke(values);
        if (set.version != version) {
            throw InvalidOperationException("handlers of event " + std::to_string(static_cast<int>(event)) +
                                            " changed while it was being broadcast");
        }
    }
}

}  // namespace gf
