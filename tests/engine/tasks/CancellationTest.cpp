// SPDX-License-Identifier: MIT
#include "TaskProbe.h"
#include "engine/core/Time.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Tasks.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf {
namespace {

using test::Probe;
using ::testing::ElementsAre;

// Checks how a cancelled token reaches routines that wait on it, and how callbacks registered on a
// token behave. The helper routines start running when called, suspend at their wait and record
// the outcome in a Probe, while the tests step the engine frame by frame. Cancelling only marks a
// wait; the exception appears at the co_await in a later tick. Registered callbacks, by contrast,
// run inside Cancel() itself.
class CancellationTest : public test::EngineFixture {};

// Counts either a normal end or a cancellation. The frame is noted after the try block, so it is
// recorded for both outcomes.
Task<void> DelayWithToken(int milliseconds, CancellationToken token, Probe* probe) {
    try {
        co_await Tasks::Delay(milliseconds, token);
        ++probe->resumed;
    } catch (const OperationCanceledException&) {
        ++probe->canceled;
    }
    probe->resumedFrame = Time::frameCount();
}

Task<void> WaitUntilWithToken(CancellationToken token, Probe* probe) {
    try {
        // The condition is never true, so nothing but the token can end this wait.
        co_await Tasks::WaitUntil([] { return false; }, token);
        ++probe->resumed;
    } catch (const OperationCanceledException&) {
        ++probe->canceled;
    }
    probe->resumedFrame = Time::frameCount();
}

TEST_F(CancellationTest, CancellingMidWaitThrowsAtTheCoAwaitOnTheNextTick) {
    using Starter = Task<void> (*)(CancellationToken, Probe*);
    // Lambdas without captures convert to plain function pointers, which lets two helpers with
    // different parameters share one loop.
    const Starter starters[] = {
        [](CancellationToken token, Probe* probe) { return DelayWithToken(1000, std::move(token), probe); },
        [](CancellationToken token, Probe* probe) { return WaitUntilWithToken(std::move(token), probe); },
    };
    for (Starter start : starters) {
        CancellationTokenSource source;
        Probe probe;
        auto task = start(source.Token(), &probe);
        engine.RunFrames(10);
        const int64_t cancelFrame = Time::frameCount();
        source.Cancel();
        EXPECT_EQ(probe.canceled, 0) << "the routine is not resumed inside Cancel()";
        engine.RunFrame();
        EXPECT_EQ(probe.canceled, 1);
        EXPECT_EQ(probe.resumed, 0);
        EXPECT_EQ(probe.resumedFrame, cancelFrame + 1);
        EXPECT_TRUE(task.IsCompleted());
        // The cancelled wait must leave the queue at once and not linger until its 1000 ms are
        // over.
        EXPECT_EQ(engine.tasks().pendingWaitCount(), 0u);
    }
}

TEST_F(CancellationTest, ACancellationReachesAFixedStepBeforeTheFrameTick) {
    CancellationTokenSource source;
    std::vector<std::string> order;
    // The lambda is a temporary gone after this statement, so the routine gets what it needs as
    // parameters, which are kept in its coroutine frame, and not as captures.
    auto delay = [](CancellationToken token, std::vector<std::string>* order) -> Task<void> {
        try {
            co_await Tasks::Delay(1000, token);
        } catch (const OperationCanceledException&) {
            order->push_back(Time::inFixedTimeStep() ? "canceled in fixed step" : "canceled in frame");
        }
    }(source.Token(), &order);
    engine.RunFrame();  // frame 2 has a fixed step
    source.Cancel();
    engine.RunFrame();
    EXPECT_THAT(order, ElementsAre("canceled in fixed step"));
}

TEST_F(CancellationTest, AnAlreadyCancelledTokenThrowsWithoutSuspending) {
    CancellationTokenSource source;
    source.Cancel();
    Probe probe;
    auto delay = DelayWithToken(100, source.Token(), &probe);
    auto wait = WaitUntilWithToken(source.Token(), &probe);
    // No frame has run yet, so both exceptions were thrown and caught during the calls that
    // started the routines.
    EXPECT_EQ(probe.canceled, 2);
    EXPECT_TRUE(delay.IsCompleted() && wait.IsCompleted());
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST_F(CancellationTest, CancellingAfterTheWaitEndedChangesNothing) {
    CancellationTokenSource source;
    Probe probe;
    auto task = DelayWithToken(20, source.Token(), &probe);
    // Two frames are enough to finish the 20 ms delay, so the cancellation below finds no wait
    // left.
    engine.RunFrames(2);
    EXPECT_EQ(probe.resumed, 1);
    source.Cancel();
    engine.RunFrame();
    EXPECT_EQ(probe.canceled, 0);
}

TEST_F(CancellationTest, RegistrationsRunOnceInOrderAndUnregisterWhenDropped) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    std::vector<std::string> calls;
    // The returned registration must be kept: the callback stays registered only as long as this
    // object holds it.
    auto first = token.Register([&] { calls.push_back("first"); });
    auto dropped = token.Register([&] { calls.push_back("dropped"); });
    auto second = token.Register([&] { calls.push_back("second"); });
    // Assigning an empty registration drops the old one, which unregisters its callback just as
    // Unregister() does.
    dropped = {};
    auto unregistered = token.Register([&] { calls.push_back("unregistered"); });
    unregistered.Unregister();
    EXPECT_FALSE(token.IsCancellationRequested());
    source.Cancel();
    // A second Cancel() has no effect, so each callback is still recorded once.
    source.Cancel();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    EXPECT_TRUE(token.IsCancellationRequested());
    auto late = token.Register([&] { calls.push_back("late"); });
    EXPECT_THAT(calls, ElementsAre("first", "second", "late"))
        << "registering on a cancelled token runs at once";

    // A default token belongs to no source, so it cannot be cancelled and a callback registered on
    // it is not run.
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    auto nothing = none.Register([&] { calls.push_back("never"); });
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(CancellationTest, ACallbackMayDropARegistrationThatHasNotRunYet) {
    CancellationTokenSource source;
    std::vector<std::string> calls;
    // Declared ahead of the first callback, which captures it by reference, and filled in only
    // afterwards.
    CancellationRegistration second;
    auto first = source.Token().Register([&] {
        calls.push_back("first");
        // This happens while Cancel() is working through the callbacks, so it must cope with one
        // vanishing before its turn.
        second.Unregister();
    });
    second = source.Token().Register([&] { calls.push_back("second"); });
    source.Cancel();
    EXPECT_THAT(calls, ElementsAre("first"));
}

TEST_F(CancellationTest, CancelAfterCountsLikeADelay) {
    CancellationTokenSource source;
    Probe probe;
    // The delay is far longer than the test, so only the timed cancellation can end it.
    auto task = DelayWithToken(10'000, source.Token(), &probe);
    source.CancelAfter(100);
    engine.RunFrames(5);
    EXPECT_FALSE(source.IsCancellationRequested());
    engine.RunFrame();
    EXPECT_TRUE(source.IsCancellationRequested());
    // The source is cancelled during the sixth frame, and the waiting routine learns of it one
    // tick later, in frame 7.
    engine.RunFrame();
    EXPECT_EQ(probe.canceled, 1);
    EXPECT_EQ(probe.resumedFrame, 7);
}

}  // namespace
}  // namespace gf
