// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace gf {

// A list of callbacks without arguments (a button's onClick). Listeners may add or remove listeners
// while it is invoked: removed ones are not called again, added ones are called from the next Invoke.
class UiEvent {
public:
    using ListenerId = int;

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    void Invoke();
    int listenerCount() const;

private:
    std::vector<std::pair<ListenerId, std::function<void()>>> _listeners;
    ListenerId _nextId = 1;
    int _invoking = 0;
};

}  // namespace gf
