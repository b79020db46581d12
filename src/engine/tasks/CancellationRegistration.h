// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/detail/CancellationState.h"

#include <memory>

namespace gf {

// Keeps a callback registered on a CancellationToken; destroying it (or Unregister) removes the callback.
class [[nodiscard]] CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, int id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept
        : _state(std::move(other._state)), _id(other._id) {
        // The move emptied the other weak_ptr too, so its destructor removes nothing and the
        // callback stays registered.
        other._id = 0;
    }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept {
        if (this != &other) {
            // Must come before the overwrite, or the old callback would stay registered with
            // nothing left to remove it.
            Unregister();
            _state = std::move(other._state);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    ~CancellationRegistration() { Unregister(); }

    void Unregister();

private:
    // Weak, so that a registration does not keep the state alive; Unregister copes with an expired
    // one.
    std::weak_ptr<detail::CancellationState> _state;
    int _id = 0;
};

}  // namespace gf
