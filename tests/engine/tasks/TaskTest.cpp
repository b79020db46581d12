// SPDX-License-Identifier: MIT
#include "TaskProbe.h"
#include "engine/core/Time.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Tasks.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace gf {
namespace {

using test::LocalSentinel;
using test::LogCapture;
using test::Probe;
using ::testing::ElementsAre;

// Exercises how tasks start, finish, fail, move, get dropped or run without an owner, and how
// WhenAll and completion sources resume their waiters. The helper routines write through raw
// pointers into a probe, string list or integer owned by the test, which steps the engine in 1/60
// s frames and reads the results in between. Those targets are declared before the tasks that use
// them, so the tasks are destroyed first; keep that order, because destroying a suspended routine
// can still write to its probe.
class TaskTest : public test::EngineFixture {};

Task<int> ValueAfter(int milliseconds, int value, Probe* probe) {
    probe->journal.push_back("child starts");
    co_await Tasks::Delay(milliseconds);
    probe->journal.push_back("child ends");
    co_return value;
}

// The message is taken by value so that it lives in the coroutine frame; the literal's temporary
// string at the call site is gone by the time the delay ends.
Task<void> FailAfter(int milliseconds, std::string message) {
    co_await Tasks::Delay(milliseconds);
    throw std::runtime_error(message);
}

Task<void> SumOfChildren(Probe* probe, int* sum) {
    probe->journal.push_back("parent starts");
    auto first = ValueAfter(20, 2, probe);
    probe->journal.push_back("parent got task");
    // The first child has been running since its call, so its 20 ms do not start here. The second
    // child starts only after this line has its value, which makes the two waits sequential.
    const int a = co_await first;
    const int b = co_await ValueAfter(0, 40, probe);
    *sum = a + b;
    probe->journal.push_back("parent ends");
}

TEST_F(TaskTest, ATaskStartsEagerlyAndItsParentResumesWithTheValueWhenItFinishes) {
    Probe probe;
    int sum = 0;
    auto task = SumOfChildren(&probe, &sum);
    EXPECT_THAT(probe.journal, ElementsAre("parent starts", "child starts", "parent got task"));
    // The 20 ms delay ends in frame 2 (33.3 ms). The 0 ms child then starts inside that frame and
    // has to wait for frame 3, where the sum becomes 2 + 40.
    engine.RunFrames(2);
    EXPECT_FALSE(task.IsCompleted());
    engine.RunFrame();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsCanceled());
    EXPECT_EQ(sum, 42);
    EXPECT_THAT(probe.journal, ElementsAre("parent starts", "child starts", "parent got task", "child ends",
                                           "child starts", "child ends", "parent ends"));
}

Task<int> Immediate(int value) { co_return value; }

Task<void> AwaitFinishedAndFailing(std::vector<std::string>* out) {
    auto done = Immediate(7);
    out->push_back(std::to_string(co_await done));
    try {
        co_await FailAfter(0, "child failed");
    } catch (const std::runtime_error& e) {
        out->push_back(e.what());
    }
}

TEST_F(TaskTest, AwaitingRethrowsTheChildsExceptionAndAFinishedTaskDoesNotSuspend) {
    std::vector<std::string> out;
    auto task = AwaitFinishedAndFailing(&out);
    // The finished child yields its value without suspending, so "7" is there before any frame
    // runs; the failing child needs one frame even for a 0 ms delay.
    EXPECT_THAT(out, ElementsAre("7"));
    engine.RunFrame();
    EXPECT_THAT(out, ElementsAre("7", "child failed"));
    EXPECT_TRUE(task.IsCompleted());
}

// The two counters tell endings apart: a routine that runs to its end raises both resumed and
// localsDestroyed, while one whose frame is destroyed early raises only localsDestroyed.
Task<void> GuardedDelay(Probe* probe, int milliseconds) {
    LocalSentinel local(probe);
    ++probe->started;
    co_await Tasks::Delay(milliseconds);
    ++probe->resumed;
}

TEST_F(TaskTest, DestroyingARunningTaskDestroysItsFrameWithoutResumingIt) {
    Probe probe;
    {
        auto task = GuardedDelay(&probe, 100);
        EXPECT_EQ(engine.tasks().pendingWaitCount(), 1u);
    }
    EXPECT_EQ(probe.localsDestroyed, 1);
    EXPECT_EQ(engine.tasks().pendingWaitCount(), 0u) << "no handle left behind in the queue";
    EXPECT_EQ(engine.tasks().liveTaskCount(), 0u);
    // Runs past the original 100 ms deadline to show that nothing tries to resume the destroyed
    // frame.
    RunSeconds(0.2);
    EXPECT_EQ(probe.resumed, 0);

    auto task = GuardedDelay(&probe, 100);
    // The right-hand routine starts before the assignment releases the old one, so localsDestroyed
    // goes from 1 to 2 here while the 50 ms routine is still waiting.
    task = GuardedDelay(&probe, 50);  // assignment drops the first routine
    EXPECT_EQ(probe.localsDestroyed, 2);
    RunSeconds(0.1);
    EXPECT_EQ(probe.resumed, 1);
}

TEST_F(TaskTest, AMovedTaskKeepsItsRoutine) {
    Probe probe;
    auto first = GuardedDelay(&probe, 20);
    Task<void> second = std::move(first);
    std::vector<Task<void>> holder;
    holder.push_back(std::move(second));
    holder.reserve(16);  // moves the task again
    RunSeconds(0.05);
    EXPECT_EQ(probe.resumed, 1);
    EXPECT_TRUE(holder[0].IsCompleted());
    EXPECT_FALSE(first.valid());
}

TEST_F(TaskTest, ATaskMayMoveWhileItIsAwaited) {
    Probe probe;
    std::vector<Task<int>> tasks;
    tasks.push_back(ValueAfter(20, 5, &probe));
    int got = 0;
    // The pointers are parameters rather than captures because parameters are copied into the
    // coroutine frame, while captures would live in the lambda temporary, which dies at the end of
    // this statement.
    auto parent = [](std::vector<Task<int>>* tasks, int* got) -> Task<void> { *got = co_await (*tasks)[0]; }(
                                                                  &tasks, &got);
    // Growing the vector relocates the awaited Task while the parent is suspended on it, so the
    // link between child and parent must not depend on the Task object's address.
    tasks.reserve(64);
    RunSeconds(0.05);
    EXPECT_EQ(got, 5);
    EXPECT_TRUE(parent.IsCompleted());
}

TEST_F(TaskTest, AForgottenTaskRunsOnAndLogsAnEscapingExceptionWithItsText) {
    LogCapture log;
    Probe probe;
    GuardedDelay(&probe, 20).Forget();
    FailAfter(20, "boom").Forget();
    // Forget leaves no Task object to own the routines, yet both still count as live until they
    // end by themselves.
    EXPECT_EQ(engine.tasks().liveTaskCount(), 2u);
    RunSeconds(0.05);
    EXPECT_EQ(probe.resumed, 1);
    EXPECT_EQ(probe.localsDestroyed, 1);
    EXPECT_EQ(engine.tasks().liveTaskCount(), 0u) << "a forgotten frame frees itself";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception escaped a forgotten task: boom"));
}

// The unreachable co_return is what makes this a coroutine. Without it the exception would leave
// the call itself instead of being stored in the returned task.
Task<void> ThrowAtOnce(bool canceled) {
    if (canceled) throw OperationCanceledException();
    throw std::logic_error("sync failure");
    co_return;
}

TEST_F(TaskTest, ForgettingAnAlreadyFailedTaskLogsAtOnceButACancellationIsNotAnError) {
    LogCapture log;
    ThrowAtOnce(false).Forget();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception escaped a forgotten task: sync failure"));
    // Clears the expected error so that the empty log at the end speaks for the two cancellations
    // alone: one thrown before Forget, one arriving during a wait.
    log.Clear();
    ThrowAtOnce(true).Forget();
    CancellationTokenSource source;
    [](CancellationToken token)
        -> Task<void> { co_await Tasks::Delay(1000, token); }(source.Token()).Forget();
    source.Cancel();
    // One frame is far short of the 1000 ms delay, so a live count of zero means the cancellation
    // ended the routine.
    engine.RunFrame();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(engine.tasks().liveTaskCount(), 0u);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndRethrowsTheFirstFailureInArgumentOrder) {
    Probe probe;
    std::vector<Task<void>> tasks;
    // The delays separate time order from argument order: "third failed" is thrown first, in frame
    // 1, and "second failed" in frame 2, yet the latter is reported because it stands earlier in
    // the list.
    tasks.push_back(GuardedDelay(&probe, 50));
    tasks.push_back(FailAfter(20, "second failed"));
    tasks.push_back(FailAfter(10, "third failed"));
    tasks.push_back(GuardedDelay(&probe, 100));
    std::string caught;
    auto all = [](std::vector<Task<void>> tasks, std::string* caught) -> Task<void> {
        try {
            co_await Tasks::WhenAll(std::move(tasks));
        } catch (const std::runtime_error& e) {
            *caught = e.what();
        }
    }(std::move(tasks), &caught);
    // Five frames are 83.3 ms, enough for the 50 ms task but not for the 100 ms one, which ends in
    // frame 6.
    engine.RunFrames(5);
    EXPECT_FALSE(all.IsCompleted()) << "failures do not end the wait early";
    EXPECT_EQ(probe.resumed, 1);
    engine.RunFrame();
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_EQ(probe.resumed, 2);
    EXPECT_EQ(caught, "second failed");
}

TEST_F(TaskTest, VariadicWhenAllTakesTasksOfAnyResult) {
    Probe probe;
    auto all = Tasks::WhenAll(ValueAfter(30, 1, &probe), GuardedDelay(&probe, 60), Immediate(3));
    // Three frames are 50 ms, so the 60 ms task still holds the group back; it ends in frame 4.
    // The immediate task was finished before WhenAll received it.
    engine.RunFrames(3);
    EXPECT_FALSE(all.IsCompleted());
    engine.RunFrame();
    EXPECT_TRUE(all.IsCompleted());
}

TEST_F(TaskTest, VariadicWhenAllRethrowsTheFirstFailureInArgumentOrderOnceEveryTaskEnded) {
    Probe probe;
    std::string caught;
    auto all = [](Probe* probe, std::string* caught) -> Task<void> {
        try {
            co_await Tasks::WhenAll(FailAfter(20, "first failed"), Immediate(1),
                                    FailAfter(10, "third failed"), GuardedDelay(probe, 100));
        } catch (const std::runtime_error& e) {
            *caught = e.what();
        }
    }(&probe, &caught);
    engine.RunFrames(5);
    EXPECT_FALSE(all.IsCompleted()) << "failures do not end the wait early";
    engine.RunFrame();
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_EQ(probe.resumed, 1);
    EXPECT_EQ(caught, "first failed");
}

// Holds its own copy of the source, yet completing the caller's object resumes it, so copies share
// one completion state.
Task<int> AwaitSource(TaskCompletionSource<int> source, std::vector<std::string>* out) {
    try {
        const int value = co_await source;
        out->push_back("value " + std::to_string(value));
        co_return value;
    } catch (const OperationCanceledException&) {
        out->push_back("canceled");
    } catch (const std::exception& e) {
        out->push_back(std::string("error ") + e.what());
    }
    // Reached after either handler, so the task itself completes normally and the outcome is read
    // from the list.
    co_return -1;
}

struct CompletionCase {
    const char* name;
    void (*complete)(TaskCompletionSource<int>&);
    const char* expected;
};

TEST_F(TaskTest, ACompletionSourceResumesEveryWaiterInsideTheSetCall) {
    const CompletionCase cases[] = {
        {"result", [](TaskCompletionSource<int>& s) { s.SetResult(5); }, "value 5"},
        {"exception",
         [](TaskCompletionSource<int>& s) {
             s.SetException(std::make_exception_ptr(std::runtime_error("late")));
         },
         "error late"},
        {"canceled", [](TaskCompletionSource<int>& s) { s.SetCanceled(); }, "canceled"},
    };
    for (const CompletionCase& c : cases) {
        TaskCompletionSource<int> source;
        std::vector<std::string> out;
        auto first = AwaitSource(source, &out);
        auto second = AwaitSource(source, &out);
        engine.RunFrames(3);
        EXPECT_TRUE(out.empty()) << c.name;
        c.complete(source);
        // No frame runs between completing the source and this check, so both waiters must have
        // been resumed inside the call.
        EXPECT_THAT(out, ElementsAre(c.expected, c.expected)) << c.name;
        EXPECT_TRUE(first.IsCompleted() && second.IsCompleted()) << c.name;
        auto late = AwaitSource(source, &out);
        EXPECT_TRUE(late.IsCompleted()) << c.name << ": a finished source does not suspend";
        EXPECT_FALSE(source.TrySetResult(9)) << c.name;
        EXPECT_FALSE(source.TrySetCanceled()) << c.name;
        EXPECT_THROW(source.SetResult(9), std::logic_error) << c.name;
    }
}

TEST_F(TaskTest, ACompletionSourceCompletesFromACallbackAndAsATask) {
    TaskCompletionSource<void> done;
    // The callback owns a copy of the source, and completing that copy must show through `done`
    // and the task taken from it.
    std::function<void()> onTweenFinished = [done]() mutable { done.SetResult(); };
    Probe probe;
    auto all = Tasks::WhenAll(done.task(), GuardedDelay(&probe, 20));
    // Lets the 20 ms task finish first, so the source is the last thing the group waits for and
    // the callback alone completes it.
    engine.RunFrames(3);
    EXPECT_FALSE(all.IsCompleted());
    onTweenFinished();
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_TRUE(all.IsCompleted());
}

Task<void> AwaitAndDropSource(std::unique_ptr<TaskCompletionSource<int>>* slot,
                              std::vector<std::string>* out) {
    const int value = co_await **slot;
    // Runs inside SetResult, which is still resuming waiters, so the source object is destroyed
    // during its own member call. SetResult must not rely on that object afterwards; the second
    // waiter still gets its 3.
    slot->reset();
    out->push_back("dropped after " + std::to_string(value));
}

TEST_F(TaskTest, AWaiterMayDestroyTheSourceWhileItResumesTheOthers) {
    auto slot = std::make_unique<TaskCompletionSource<int>>();
    std::vector<std::string> out;
    auto first = AwaitAndDropSource(&slot, &out);
    auto second = AwaitSource(*slot, &out);
    slot->SetResult(3);
    EXPECT_THAT(out, ElementsAre("dropped after 3", "value 3"));
    EXPECT_EQ(slot, nullptr);
}

}  // namespace
}  // namespace gf
