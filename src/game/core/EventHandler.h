// SPDX-License-Identifier: MIT
#pragma once

#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

namespace gf {

// One bus handler with its parameter types erased: a receiver with one of its member
// functions, or a free function. Two handlers are equal when receiver and function are the
// same, so a handler made anew removes the one registered earlier. The bus has checked the
// parameter types against the event before it gets here. Trivially copyable and free of heap
// memory, so a broadcast can walk handlers in place.
class EventHandler {
public:
    template <typename R, typename C, typename... Args>
    static EventHandler Member(C* receiver, void (R::*method)(Args...)) {
        return MakeMember<R, decltype(method), Args...>(receiver, method);
    }
    template <typename R, typename C, typename... Args>
    static EventHandler Member(C* receiver, void (R::*method)(Args...) const) {
        return MakeMember<R, decltype(method), Args...>(receiver, method);
    }
    template <typename... Args>
    static EventHandler Free(void (*function)(Args...)) {
        CheckParameters<Args...>();
        EventHandler h;
        h.StoreCallable(function);
        h._invoke = [](const EventHandler& self, const void* args) {
            auto fn = self.LoadCallable<void (*)(Args...)>();
            std::apply(fn, *static_cast<const std::tuple<const std::decay_t<Args>&...>*>(args));
        };
        return h;
    }

    // `args` points to a tuple of const references to the broadcast's values.
    void Invoke(const void* args) const { _invoke(*this, args); }

    bool operator==(const EventHandler& o) const {
        return _receiver == o._receiver && _invoke == o._invoke &&
               std::memcmp(_callable, o._callable, sizeof _callable) == 0;
    }

private:
    struct Probe {
        virtual ~Probe() = default;
        void Method();
    };
    static constexpr size_t kCallableSize = sizeof(void(Probe::*)());

    template <typename... Args>
    static constexpr void CheckParameters() {
        static_assert(sizeof...(Args) <= 3, "the bus carries at most three arguments");
        static_assert(
            ((!std::is_lvalue_reference_v<Args> || std::is_const_v<std::remove_reference_t<Args>>)&&...),
            "bus handlers take their arguments by value or by const reference");
    }

    template <typename R, typename Method, typename... Args, typename C>
    static EventHandler MakeMember(C* receiver, Method method) {
        static_assert(std::is_base_of_v<R, C>, "the receiver must have the handler's member function");
        CheckParameters<Args...>();
        EventHandler h;
        h._receiver = static_cast<R*>(receiver);
        h.StoreCallable(method);
        h._invoke = [](const EventHandler& self, const void* args) {
            auto* target = static_cast<R*>(self._receiver);
            auto fn = self.LoadCallable<Method>();
            std::apply([&](const auto&... values) { (target->*fn)(values...); },
                       *static_cast<const std::tuple<const std::decay_t<Args>&...>*>(args));
        };
        return h;
    }

    template <typename F>
    void StoreCallable(F callable) {
        static_assert(sizeof(F) <= kCallableSize && std::is_trivially_copyable_v<F>);
        std::memcpy(_callable, &callable, sizeof(F));
    }
    template <typename F>
    F LoadCallable() const {
        F callable;
        std::memcpy(&callable, _callable, sizeof(F));
        return callable;
    }

    void* _receiver = nullptr;
    void (*_invoke)(const EventHandler&, const void*) = nullptr;
    alignas(void*) unsigned char _callable[kCallableSize] = {};
};

}  // namespace gf
