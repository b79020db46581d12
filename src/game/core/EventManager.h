// SPDX-License-Identifier: MIT
#pragma once

#include "game/core/EventHandler.h"
#include "game/core/GameEvents.h"
#include "game/core/PersistentSingleton.h"

#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace gf {

// The process-wide publish/subscribe bus. A broadcast calls, synchronously and in
// registration order, every handler of the event whose parameter types are exactly the
// broadcast's argument types. Broadcasting allocates nothing.
class EventManager : public PersistentSingleton<EventManager> {
public:
    template <typename R, typename C, typename... Args>
    void AddHandler(GameEvents event, C* receiver, void (R::*method)(Args...)) {
        Add(sizeof...(Args), event, EventHandler::Member(receiver, method));
    }
    template <typename R, typename C, typename... Args>
    void AddHandler(GameEvents event, C* receiver, void (R::*method)(Args...) const) {
        Add(sizeof...(Args), event, EventHandler::Member(receiver, method));
    }
    template <typename... Args>
    void AddHandler(GameEvents event, void (*function)(Args...)) {
        Add(sizeof...(Args), event, EventHandler::Free(function));
    }

    template <typename R, typename C, typename... Args>
    void RemoveHandler(GameEvents event, C* receiver, void (R::*method)(Args...)) {
        Remove(sizeof...(Args), event, EventHandler::Member(receiver, method));
    }
    template <typename R, typename C, typename... Args>
    void RemoveHandler(GameEvents event, C* receiver, void (R::*method)(Args...) const) {
        Remove(sizeof...(Args), event, EventHandler::Member(receiver, method));
    }
    template <typename... Args>
    void RemoveHandler(GameEvents event, void (*function)(Args...)) {
        Remove(sizeof...(Args), event, EventHandler::Free(function));
    }

    // Argument types are taken as given (decayed): broadcast a float to reach float handlers.
    template <typename... Args>
    void Broadcast(GameEvents event, const Args&... args) {
        static_assert(sizeof...(Args) <= 3, "the bus carries at most three arguments");
        const std::tuple<const std::decay_t<Args>&...> values(args...);
        Walk(sizeof...(Args), event, EventHandler::SignatureOf<Args...>(), &values);
    }

private:
    // The handlers of one event; `version` changes with every add or remove so a walk can
    // tell that its set changed under it.
    struct HandlerSet {
        std::vector<EventHandler> handlers;
        unsigned version = 0;
    };
    using Table = std::unordered_map<GameEvents, HandlerSet>;

    void Add(size_t argumentCount, GameEvents event, const EventHandler& handler);
    void Remove(size_t argumentCount, GameEvents event, const EventHandler& handler);
    void Walk(size_t argumentCount, GameEvents event, EventHandler::Signature signature, const void* values);
    Table& TableFor(size_t argumentCount);

    // One table per argument count.
    Table _actionHandlers;
    Table _actionHandlersWithOneArg;
    Table _actionHandlersWithTwoArgs;
    Table _actionHandlersWithThreeArgs;
};

}  // namespace gf
