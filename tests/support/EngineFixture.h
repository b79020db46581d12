// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"

namespace gf::test {

// A headless engine on a virtual clock: every frame is 1/60 s, nothing sleeps.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : clock(new VirtualClock()), engine(std::unique_ptr<Clock>(clock)) {}

    // Objects go before the test's own members, which their hooks may still use.
    void TearDown() override { engine.DestroyAllObjects(); }

    // Runs frames until `seconds` of virtual time have passed.
    void RunSeconds(double seconds) {
        const double until = clock->Now() + seconds - 1e-9;
        while (clock->Now() < until) engine.RunFrame();
    }

    VirtualClock* clock;  // owned by the engine
    Engine engine;
};

}  // namespace gf::test
