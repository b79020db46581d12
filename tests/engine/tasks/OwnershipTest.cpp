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
#include <string>
#include <vector>

namespace gf {
namespace {

using test::LocalSentinel;
using test::LogCapture;
using test::Probe;
using ::testing::ElementsAre;

// Checks who keeps a suspended routine alive and what ends it. A routine that is a member of a
// component, or takes one as its first parameter, is bound to it and destroyed with it; others
// live until they finish, their Task is dropped or the scheduler shuts down. The routines record
// their progress in a Probe, and a LocalSentinel in the coroutine frame shows when its locals are
// destroyed. The tests start routines, remove the owner, the Task or the engine, then run on past
// the waits to prove that nothing is resumed.
class OwnershipTest : public test::EngineFixture {};

// Its first parameter is no component, so it has no owner. Tests use it as a child and as a
// routine that only its Task or the scheduler can end early.
Task<void> UnboundDelay(Probe* probe, int milliseconds) {
    LocalSentinel local(probe);
    co_await Tasks::Delay(milliseconds);
    ++probe->resumed;
}

// A component whose member coroutines bind to it; they touch its members after every wait.
class Blinker : public Component {
public:
    explicit Blinker(Probe* probe) : _probe(probe) {}

    Task<void> Blink(int milliseconds) {
        LocalSentinel local(_probe);
        ++_probe->started;
        co_await Tasks::Delay(milliseconds);
        ++_blinks;
        ++_probe->resumed;
    }
    // It has no sentinel of its own, so only the child's destruction is counted. The child is
    // unbound and goes because its Task lives in this routine's frame.
    Task<void> BlinkViaChild(int milliseconds) {
        ++_probe->started;
        co_await UnboundDelay(_probe, milliseconds);
        ++_blinks;
        ++_probe->resumed;
    }
    // The source is taken by value, so the routine holds its own copy while it is suspended.
    Task<void> WaitForSource(TaskCompletionSource<int> source) {
        LocalSentinel local(_probe);
        _blinks += co_await source;
        ++_probe->resumed;
    }
    // The loop has no exit, so this routine ends only by being destroyed.
    Task<void> StepForever() {
        LocalSentinel local(_probe);
        for (;;) {
            co_await Tasks::NextFixedStep();
            ++_blinks;
        }
    }

    // Being const, it shows that a routine also binds when its component is seen through a const
    // reference.
    Task<void> Watch(int milliseconds) const {
        LocalSentinel local(_probe);
        co_await Tasks::Delay(milliseconds);
        ++_probe->resumed;
    }

    // Lets the component hold the Task of a routine bound to itself, so that both are torn down
    // together.
    Task<void> kept;
    int blinks() const { return _blinks; }

private:
    Probe* _probe;
    int _blinks = 0;
};

// Not a member, but its first parameter is a component: it binds to that component.
Task<void> PokeLater(Blinker& /*blinker*/, Probe* probe) {
    LocalSentinel local(probe);
    co_await Tasks::Delay(1000);
    ++probe->resumed;
}

// Names who holds the Task when the owner dies: nobody, the dying component itself, or the test.
enum class Holder { Forgotten, OwnMember, Outside };

TEST_F(OwnershipTest, AMemberRoutineDiesWithItsComponentWhoeverHoldsItsTask) {
    for (Holder holder : {Holder::Forgotten, Holder::OwnMember, Holder::Outside}) {
        Probe probe;
        GameObject* go = GameObject::Create("blinker");
        auto* blinker = go->AddComponent<Blinker>(&probe);
        Task<void> outside;
        switch (holder) {
            case Holder::Forgotten:
                blinker->Blink(100).Forget();
                break;
            case Holder::OwnMember:
                blinker->kept = blinker->Blink(100);
                break;
            case Holder::Outside:
                outside = blinker->Blink(100);
                break;
        }
        // Two frames are well short of 100 ms, so the routine is still suspended when its owner
        // goes.
        engine.RunFrames(2);
        GameObject::Destroy(go);
        // Destroy() takes effect at the end of a frame, so one more has to run before the checks.
        engine.RunFrame();
        EXPECT_EQ(probe.localsDestroyed, 1) << int(holder);
        EXPECT_EQ(engine.tasks().liveTaskCount(), 0u) << int(holder);
        EXPECT_EQ(engine.tasks().pendingWaitCount(), 0u) << int(holder) << ": no handle left in a queue";
        // Runs past the original 100 ms: a timer entry left behind would now resume a destroyed
        // coroutine.
        RunSeconds(0.2);
        EXPECT_EQ(probe.resumed, 0) << int(holder);
        // A Task held elsewhere stays usable after the routine is gone and reports both completed
        // and canceled.
        if (holder == Holder::Outside) {
            EXPECT_TRUE(outside.IsCompleted());
            EXPECT_TRUE(outside.IsCanceled());
        }
    }
}

TEST_F(OwnershipTest, EveryKindOfWaitOfADestroyedComponentIsDropped) {
    Probe probe;
    TaskCompletionSource<int> source;
    GameObject* go = GameObject::Create("blinker");
    auto* blinker = go->AddComponent<Blinker>(&probe);
    blinker->Blink(1000).Forget();
    blinker->BlinkViaChild(1000).Forget();
    blinker->WaitForSource(source).Forget();
    blinker->StepForever().Forget();
    // The cast picks the const view of the component for the call, to test binding through it.
    static_cast<const Blinker*>(blinker)->Watch(1000).Forget();
    PokeLater(*blinker, &probe).Forget();
    engine.RunFrames(3);
    EXPECT_EQ(engine.tasks().liveTaskCount(), 7u) << "six routines and one child";
    engine.DestroyAllObjects();
    // Six sentinels for seven routines: one each in five of them, and BlinkViaChild counts through
    // its child.
    EXPECT_EQ(probe.localsDestroyed, 6);
    EXPECT_EQ(engine.tasks().liveTaskCount(), 0u);
    EXPECT_EQ(engine.tasks().pendingWaitCount(), 0u);
    // The source outlives the routine that awaited it, so setting the result must not reach back
    // into the destroyed frame.
    source.SetResult(1);
    RunSeconds(1.5);
    EXPECT_EQ(probe.resumed, 0);
}

TEST_F(OwnershipTest, ARoutineSurvivesOtherComponentsAndObjectsBeingDestroyed) {
    Probe probe;
    GameObject* keep = GameObject::Create("keep");
    auto* blinker = keep->AddComponent<Blinker>(&probe);
    GameObject* other = GameObject::Create("other");
    other->AddComponent<Blinker>(&probe);
    auto task = blinker->Blink(50);
    // Destroys another object with the same component type, so binding has to go by instance, not
    // by type.
    GameObject::Destroy(other);
    RunSeconds(0.1);
    EXPECT_EQ(probe.resumed, 1);
    EXPECT_EQ(blinker->blinks(), 1);
}

// The child's Task is a parameter, so it lives in this routine's frame and is destroyed along with
// it. If the child is destroyed first, the co_await throws and the journal notes the frame.
Task<void> AwaitOthersRoutine(Task<void> child, Probe* probe) {
    try {
        co_await child;
        probe->journal.push_back("child finished");
    } catch (const OperationCanceledException&) {
        probe->journal.push_back("child canceled at frame " + std::to_string(Time::frameCount()));
    }
}

TEST_F(OwnershipTest, AnUnboundParentOfADestroyedOwnersRoutineGetsOperationCanceled) {
    Probe probe;
    GameObject* go = GameObject::Create("blinker");
    auto* blinker = go->AddComponent<Blinker>(&probe);
    auto parent = AwaitOthersRoutine(blinker->Blink(1000), &probe);
    engine.RunFrames(2);
    GameObject::Destroy(go);
    engine.RunFrame();  // frame 3: destroyed at its end
    EXPECT_TRUE(probe.journal.empty())
        << "the parent hears of it at the next tick, not inside the destruction";
    engine.RunFrame();
    EXPECT_THAT(probe.journal, ElementsAre("child canceled at frame 4"));
    EXPECT_TRUE(parent.IsCompleted());
    // The parent caught the exception and ran to its end, so it counts as finished, not canceled.
    EXPECT_FALSE(parent.IsCanceled());
    EXPECT_EQ(probe.resumed, 0);
}

TEST_F(OwnershipTest, AParentAwaitingATaskThatIsDroppedElsewhereGetsOperationCanceled) {
    Probe probe;
    GameObject* go = GameObject::Create("blinker");
    auto* blinker = go->AddComponent<Blinker>(&probe);
    blinker->kept = blinker->Blink(1000);
    // Awaits the Task where it lies in the component, without taking it over, so the assignment
    // below can drop it while the parent still waits.
    auto parent = [](Blinker* b, Probe* probe) -> Task<void> {
        try {
            co_await b->kept;
        } catch (const OperationCanceledException&) {
            probe->journal.push_back("canceled");
        }
    }(blinker, &probe);
    engine.RunFrame();
    // Replacing the Task destroys the routine at once: the sentinel has counted before another
    // frame runs. The parent is told only at the next tick.
    blinker->kept = Task<void>();
    EXPECT_EQ(probe.localsDestroyed, 1);
    EXPECT_TRUE(probe.journal.empty());
    engine.RunFrame();
    EXPECT_THAT(probe.journal, ElementsAre("canceled"));
    EXPECT_TRUE(parent.IsCompleted());
}

Task<void> Forever(Probe* probe) {
    LocalSentinel local(probe);
    for (;;) co_await Tasks::NextFrame();
}

TEST_F(OwnershipTest, BindToAndRunTieARoutineToAnOwnerAndRunKeepsTheLambdasCaptures) {
    Probe probe;
    GameObject* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Blinker>(&probe);
    // Forever takes no component, so without BindTo nothing would tie it to the owner.
    auto bound = Forever(&probe).BindTo(owner);
    const std::string label = "captured text that must outlive the call";
    // The closure passed in is a temporary, and a coroutine lambda reads its captures from the
    // closure. Run has to keep it alive, or label would dangle after the first wait.
    Tasks::Run(owner, [label, &probe]() -> Task<void> {
        LocalSentinel local(&probe);
        co_await Tasks::Delay(20);
        probe.journal.push_back(label);
        co_await Tasks::Delay(1000);
        probe.journal.push_back("never");
    }).Forget();
    RunSeconds(0.1);
    EXPECT_THAT(probe.journal, ElementsAre(label));
    // Only the component is destroyed here, not its game object; that alone must end both
    // routines.
    GameObject::Destroy(owner);
    engine.RunFrame();
    // One sentinel belongs to Forever and one to the lambda.
    EXPECT_EQ(probe.localsDestroyed, 2);
    EXPECT_TRUE(bound.IsCanceled());
    RunSeconds(1.5);
    EXPECT_THAT(probe.journal, ElementsAre(label));
    EXPECT_EQ(engine.tasks().liveTaskCount(), 0u);
}

TEST_F(OwnershipTest, ABoundRoutineThatFinishedLeavesNothingForItsOwnersDestruction) {
    Probe probe;
    GameObject* go = GameObject::Create("blinker");
    auto* blinker = go->AddComponent<Blinker>(&probe);
    auto task = blinker->Blink(20);
    // The 20 ms routine ends by itself first, so the owner's destruction finds nothing to cancel.
    RunSeconds(0.05);
    ASSERT_TRUE(task.IsCompleted());
    GameObject::Destroy(go);
    engine.RunFrame();
    EXPECT_FALSE(task.IsCanceled()) << "a finished routine keeps its outcome";
}

TEST_F(OwnershipTest, ShutdownDestroysEverySuspendedRoutineWithoutResumingIt) {
    LogCapture log;
    Probe probe;
    TaskCompletionSource<int> source;
    GameObject* go = GameObject::Create("blinker");
    auto* blinker = go->AddComponent<Blinker>(&probe);
    blinker->Blink(1000).Forget();
    blinker->kept = blinker->StepForever();
    UnboundDelay(&probe, 1000).Forget();
    auto held = UnboundDelay(&probe, 1000);
    auto parent = AwaitOthersRoutine(UnboundDelay(&probe, 1000), &probe);
    [](TaskCompletionSource<int> source, Probe* probe) -> Task<void> {
        LocalSentinel local(probe);
        co_await source;
        ++probe->resumed;
    }(source, &probe)
                                                              .Forget();
    engine.RunFrames(5);
    engine.tasks().Shutdown();
    // The six are Blink, StepForever, the forgotten delay, the held delay, the parent's child and
    // the lambda. The parent itself has no sentinel.
    EXPECT_EQ(probe.localsDestroyed, 6);
    EXPECT_EQ(engine.tasks().liveTaskCount(), 0u);
    EXPECT_EQ(engine.tasks().pendingWaitCount(), 0u);
    EXPECT_TRUE(held.IsCanceled());
    EXPECT_TRUE(parent.IsCanceled());
    EXPECT_TRUE(blinker->kept.IsCanceled());
    // Setting the result and running past every delay would expose a handle still kept by the
    // source or a queue.
    source.SetResult(1);
    RunSeconds(1.5);
    EXPECT_EQ(probe.resumed, 0);
    EXPECT_TRUE(probe.journal.empty()) << "the parent was destroyed, not told of its child";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The unused first parameter is what binds the routine to the component; the token is a second,
// independent way to end it.
Task<void> CancelableBlink(Blinker& /*owner*/, CancellationToken token, Probe* probe) {
    LocalSentinel local(probe);
    try {
        co_await Tasks::Delay(1000, token);
    } catch (const OperationCanceledException&) {
        ++probe->canceled;
    }
}

TEST_F(OwnershipTest, ARoutineCancelledInTheFrameItsOwnerDiesIsNotResumed) {
    Probe probe;
    CancellationTokenSource source;
    GameObject* go = GameObject::Create("blinker");
    auto task = CancelableBlink(*go->AddComponent<Blinker>(&probe), source.Token(), &probe);
    engine.RunFrame();
    source.Cancel();             // parked for the next tick...
    engine.DestroyAllObjects();  // ...but the owner goes first
    EXPECT_EQ(engine.tasks().pendingWaitCount(), 0u);
    engine.RunFrames(2);
    // Had the parked cancellation still been delivered, the catch block would have counted it
    // here.
    EXPECT_EQ(probe.canceled, 0);
    EXPECT_EQ(probe.localsDestroyed, 1);
    EXPECT_TRUE(task.IsCanceled());
}

TEST(TaskEngineTeardownTest, DestroyingTheEngineDestroysSuspendedRoutinesBeforeTheirOwners) {
    Probe probe;
    // Declared outside the block, so the source outlives the engine and still exists when the
    // result is set below.
    TaskCompletionSource<int> never;
    {
        // The engine is a local here, not part of the fixture, so the closing brace destroys it
        // and the checks can follow.
        Engine engine(std::make_unique<VirtualClock>());
        GameObject* go = GameObject::Create("blinker");
        auto* blinker = go->AddComponent<Blinker>(&probe);
        blinker->kept = blinker->Blink(1000);
        blinker->WaitForSource(never).Forget();
        UnboundDelay(&probe, 1000).Forget();
        engine.RunFrames(3);
    }
    EXPECT_EQ(probe.localsDestroyed, 3);
    EXPECT_EQ(probe.resumed, 0);
    // No engine is left at this point, so the source must have let go of the routine that awaited
    // it.
    never.SetResult(1);
    EXPECT_EQ(probe.resumed, 0);
}

}  // namespace
}  // namespace gf
