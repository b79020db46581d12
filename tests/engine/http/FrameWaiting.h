// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Engine.h"

#include <chrono>
#include <functional>
#include <thread>

namespace gf::test {

// Runs frames until `done` holds, giving the transfer threads real time between frames; false
// when it still does not hold after `limitSeconds` of wall-clock time (a hung test fails instead
// of blocking the suite).
inline bool RunFramesUntil(Engine& engine, const std::function<bool()>& done, double limitSeconds = 15.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace gf::test
