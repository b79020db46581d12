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
// registration order, every handler of the event. Handlers and broadcasts name the event as a
// template argument and must use the argument types its GameEvents.h entry declares, so a
// mismatch fails the build instead of going unheard. Broadcasting allocates nothing.
class EventManager : public PersistentSingleton<EventManager> {
public:
    template <GameEvents E, typename R, typename C, typename... Params>
    void AddHandler(C* receiver, void (R::*method)(Params...)) {
        CheckHandler<E, Params...>();
        Add(E, EventHandler::Member(receiver, method));
    }
    template <GameEvents E, typename R, typename C, typename... Params>
    void AddHandler(C* receiver, void (R::*method)(Params...) const) {
        CheckHandler<E, Params...>();
        Add(E, EventHandler::Member(receiver, method));
    }
    template <GameEvents E, typename... Params>
    void AddHandler(void (*function)(Params...)) {
        CheckHandler<E, Params...>();
        Add(E, EventHandler::Free(function));
    }

    template <GameEvents E, typename R, typename C, typename... Params>
    void RemoveHandler(C* receiver, void (R::*method)(Params...)) {
        CheckHandler<E, Params...>();
        Remove(E, EventHandler::Member(receiver, method));
    }
    template <GameEvents E, typename R, typename C, typename... Params>
    void RemoveHandler(C* receiver, void (R::*method)(Params...) const) {
        CheckHandler<E, Params...>();
        Remove(E, EventHandler::Member(receiver, method));
    }
    template <GameEvents E, typename... Params>
    void RemoveHandler(void (*function)(Params...)) {
        CheckHandler<E, Params...>();
        Remove(E, EventHandler::Free(function));
    }

    // The arguments' types, decayed, must be exactly the declared ones: a size_t or a double
    // does not stand in for an int.
    template <GameEvents E, typename... Args>
    void Broadcast(const Args&... args) {
        static_assert(
            ArgumentsMatch<E, typename EventSignature<E>::List, EventArgs<std::decay_t<Args>...>>,
            "Broadcast<E>: the argument types differ from the ones event E declares in GameEvents.h "
            "(the note names the event, the declared types, then the given ones)");
        const std::tuple<const std::decay_t<Args>&...> values(args...);
        Walk(E, &values);
    }

private:
    // A template so that a failed check prints the event and both type lists.
    template <GameEvents E, typename Declared, typename Given>
    static constexpr bool ArgumentsMatch = std::is_same_v<Declared, Given>;

    // A handler parameter of `const T&` takes a declared T.
    template <GameEvents E, typename... Params>
    static constexpr void CheckHandler() {
        static_assert(
            ArgumentsMatch<E, typename EventSignature<E>::List, EventArgs<std::remove_cvref_t<Params>...>>,
            "AddHandler<E> / RemoveHandler<E>: the handler's parameter types differ from the ones event E "
            "declares in GameEvents.h (the note names the event, the declared types, then the handler's)");
    }

    // The handlers of one event; `version` changes with every add or remove so a walk can
    // tell that its set changed under it.
    struct HandlerSet {
        std::vector<EventHandler> handlers;
        unsigned version = 0;
    };

    void Add(GameEvents event, const EventHandler& handler);
    void Remove(GameEvents event, const EventHandler& handler);
    void Walk(GameEvents event, const void* values);

    // A set, once made for an event, stays for the life of the bus.
    std::unordered_map<GameEvents, HandlerSet> _handlers;
};

}  // namespace gf
