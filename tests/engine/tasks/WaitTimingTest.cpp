// SPDX-License-Identifier: MIT
#include "TaskProbe.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Tasks.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace gf {
namespace {

using test::Probe;
using ::testing::ElementsAre;

// Fixes the frame or step in which delays, frame waits, fixed-step waits and predicate waits
// resume. Small routines await one kind of wait and then record the frame number, the fixed time
// or a journal entry, and the tests compare these with exact expectations. Two components work
// from inside the frame: one writes engine hooks into the same journal to show their order
// relative to the waits, the other starts waits during Update. The numbers rest on frames of 1/60
// s and fixed steps of 0.02 s.
class WaitTimingTest : public test::EngineFixture {};

// Writes the engine hooks it receives into the probe's journal.
class HookJournal : public Component {
public:
    explicit HookJournal(Probe* probe) : _probe(probe) {}

protected:
    void FixedUpdate() override { _probe->journal.push_back("FixedUpdate"); }
    void Update() override { _probe->journal.push_back("Update"); }
    void LateUpdate() override { _probe->journal.push_back("LateUpdate"); }

private:
    Probe* _probe;
};

Task<void> ResumeAfterDelay(int milliseconds, DelayTiming timing, Probe* probe) {
    co_await Tasks::Delay(milliseconds, {}, timing);
    probe->resumedFrame = Time::frameCount();
    probe->journal.push_back("delay");
}

struct DelayCase {
    int milliseconds;
    int64_t frame;  // frame whose task tick resumes the routine (frames are 1/60 s)
};

TEST_F(WaitTimingTest, DelayResumesInTheFrameWhoseTimeReachesIt) {
    // The values straddle frame edges: 16 ms fits into frame 1 (16.7 ms) while 17 ms needs frame
    // 2. 100 and 1000 ms fall exactly on frames 6 and 60, so rounding in the summed time must not
    // cost an extra frame.
    const DelayCase cases[] = {{0, 1}, {1, 1}, {16, 1}, {17, 2}, {33, 2}, {34, 3}, {100, 6}, {1000, 60}};
    // Sized once up front because the routines keep pointers to its elements; growing it later
    // would leave them dangling.
    std::vector<Probe> probes(std::size(cases));
    std::vector<Task<void>> tasks;
    for (size_t i = 0; i < std::size(cases); ++i) {
        tasks.push_back(ResumeAfterDelay(cases[i].milliseconds, DelayTiming::GameTime, &probes[i]));
    }
    RunSeconds(1.1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(probes[i].resumedFrame, cases[i].frame) << cases[i].milliseconds << " ms";
        EXPECT_TRUE(tasks[i].IsCompleted());
    }
}

TEST_F(WaitTimingTest, DelayStartedInsideAFrameCountsFromTheNextFrame) {
    Probe probe;
    engine.RunFrames(10);
    auto task = ResumeAfterDelay(0, DelayTiming::GameTime, &probe);
    engine.RunFrame();
    EXPECT_EQ(probe.resumedFrame, 11) << "0 ms waits for the next frame";
    probe.resumedFrame = -1;
    // Starts after frame 11, and 50 ms are three frames, which gives frame 14.
    auto later = ResumeAfterDelay(50, DelayTiming::GameTime, &probe);
    RunSeconds(0.1);
    EXPECT_EQ(probe.resumedFrame, 14);
}

Task<void> ResumeAfterNextFrame(Probe* probe) {
    co_await Tasks::NextFrame();
    probe->resumedFrame = Time::frameCount();
}

// Starts its routines from inside Update of the given frame, before that frame's task tick.
class StartInUpdate : public Component {
public:
    StartInUpdate(int64_t frame, std::vector<Probe>* probes) : _frame(frame), _probes(probes) {}
    // Keeps the started routines alive, since dropping a Task destroys its suspended frame.
    std::vector<Task<void>> tasks;

protected:
    void Update() override {
        // Starts the batch in a single frame; Update runs in the other frames too and would
        // otherwise start it again.
        if (Time::frameCount() != _frame) return;
        tasks.push_back(ResumeAfterDelay(0, DelayTiming::GameTime, &(*_probes)[0]));
        tasks.push_back(ResumeAfterDelay(16, DelayTiming::GameTime, &(*_probes)[1]));
        tasks.push_back(ResumeAfterDelay(17, DelayTiming::Realtime, &(*_probes)[2]));
        tasks.push_back(ResumeAfterNextFrame(&(*_probes)[3]));
    }

private:
    int64_t _frame;
    std::vector<Probe>* _probes;
};

TEST_F(WaitTimingTest, WaitsBegunInUpdateDoNotCountTheCurrentFrame) {
    std::vector<Probe> probes(4);
    // The waits begin in frame 3, whose task tick is still to come. If that tick counted, Delay(0)
    // would resume in frame 3 instead of 4, and 17 ms would be over in frame 4 instead of 5.
    GameObject::Create("starter")->AddComponent<StartInUpdate>(3, &probes);
    engine.RunFrames(6);
    EXPECT_EQ(probes[0].resumedFrame, 4) << "Delay(0)";
    EXPECT_EQ(probes[1].resumedFrame, 4) << "Delay(16)";
    EXPECT_EQ(probes[2].resumedFrame, 5) << "Delay(17) realtime";
    EXPECT_EQ(probes[3].resumedFrame, 4) << "NextFrame";
}

struct TimingCase {
    float timeScale;
    DelayTiming timing;
    int64_t frame;  // -1: still waiting after two seconds
};

TEST_F(WaitTimingTest, GameTimeDelaysFollowTheTimeScaleAndRealtimeDelaysDoNot) {
    // A 100 ms delay takes 6 frames at scale 1. At scale 0.5 a frame adds 8.3 ms of game time,
    // hence 12 frames; at scale 2 it adds 33.3 ms, hence 3; at scale 0 game time stands still and
    // the wait does not end.
    const TimingCase cases[] = {
        {1.f, DelayTiming::GameTime, 6},  {1.f, DelayTiming::Realtime, 6}, {0.5f, DelayTiming::GameTime, 12},
        {0.5f, DelayTiming::Realtime, 6}, {2.f, DelayTiming::GameTime, 3}, {0.f, DelayTiming::GameTime, -1},
        {0.f, DelayTiming::Realtime, 6},
    };
    for (const TimingCase& c : cases) {
        Time::SetTimeScale(c.timeScale);
        Probe probe;
        const int64_t start = Time::frameCount();
        auto task = ResumeAfterDelay(100, c.timing, &probe);
        engine.RunFrames(120);
        // The frame counter runs on from case to case, so the result is taken relative to the
        // start; -1 is kept as the mark for a routine that has not resumed.
        const int64_t frames = probe.resumedFrame < 0 ? -1 : probe.resumedFrame - start;
        EXPECT_EQ(frames, c.frame) << "scale " << c.timeScale
                                   << (c.timing == DelayTiming::GameTime ? " game" : " real");
    }
    // The scale is set through a static call and the last case leaves it at 0, so it is put back
    // to normal speed here.
    Time::SetTimeScale(1.f);
}

Task<void> StepThenFrame(Probe* probe) {
    co_await Tasks::NextFixedStep();
    probe->journal.push_back("fixed");
    co_await Tasks::NextFrame();
    probe->journal.push_back("frame");
}

Task<void> NextFrameOnce(Probe* probe) {
    co_await Tasks::NextFrame();
    probe->journal.push_back("frame");
}

TEST_F(WaitTimingTest, FixedStepWaitsResumeAfterFixedUpdateAndFrameWaitsAfterUpdate) {
    Probe probe;
    GameObject::Create("hooks")->AddComponent<HookJournal>(&probe);
    engine.RunFrame();  // frame 1 has no fixed step; frame 2 has one
    probe.journal.clear();
    // The one "frame" entry in the first journal comes from the second routine. This one begins
    // its frame wait during the fixed step of frame 2, so its entry appears in frame 3.
    auto both = StepThenFrame(&probe);
    auto frame = NextFrameOnce(&probe);
    engine.RunFrame();
    EXPECT_THAT(probe.journal, ElementsAre("FixedUpdate", "fixed", "Update", "frame", "LateUpdate"))
        << "a NextFrame awaited during the frame's task tick waits for the next frame";
    probe.journal.clear();
    engine.RunFrame();
    EXPECT_THAT(probe.journal, ElementsAre("FixedUpdate", "Update", "frame", "LateUpdate"));
}

Task<void> CountSteps(int steps, std::vector<double>* fixedTimes) {
    for (int i = 0; i < steps; ++i) {
        // Awaiting again right after a step must catch the next step of the same frame, unlike a
        // frame wait, which moves on to a later frame.
        co_await Tasks::NextFixedStep();
        fixedTimes->push_back(Time::fixedTime());
    }
}

TEST_F(WaitTimingTest, ALoopOnNextFixedStepRunsOncePerStepEvenWhenAFrameCatchesUpSeveral) {
    std::vector<double> fixedTimes;
    auto task = CountSteps(4, &fixedTimes);
    // 60 ms hold three steps of 20 ms. Two more frames bring the total to 93.3 ms, which passes
    // the fourth step at 80 ms but not a fifth at 100 ms.
    clock->Advance(0.06);  // the next frame is 60 ms long: three fixed steps
    engine.RunFrame();
    EXPECT_EQ(fixedTimes.size(), 3u);
    engine.RunFrames(2);  // 1/60 s + 1/60 s: one more step
    ASSERT_EQ(fixedTimes.size(), 4u);
    for (size_t i = 0; i < fixedTimes.size(); ++i) EXPECT_NEAR(fixedTimes[i], 0.02 * double(i + 1), 1e-6);
}

Task<void> WaitForFlag(const bool* flag, int* checks, Probe* probe) {
    co_await Tasks::WaitUntil([flag, checks] {
        ++*checks;
        return *flag;
    });
    probe->resumedFrame = Time::frameCount();
}

TEST_F(WaitTimingTest, WaitUntilAsksOncePerFrameAndSkipsTheWaitWhenAlreadyTrue) {
    bool flag = false;
    int checks = 0;
    Probe probe;
    auto task = WaitForFlag(&flag, &checks, &probe);
    // The predicate is asked once during the call itself. Three frames raise the count to 4, and
    // the fifth ask, in frame 4, sees the flag set and ends the wait.
    EXPECT_EQ(checks, 1);
    engine.RunFrames(3);
    EXPECT_EQ(checks, 4);
    EXPECT_FALSE(task.IsCompleted());
    flag = true;
    engine.RunFrame();
    EXPECT_EQ(probe.resumedFrame, 4);
    engine.RunFrames(2);
    EXPECT_EQ(checks, 5) << "no asking after the wait ended";

    Probe already;
    auto done = WaitForFlag(&flag, &checks, &already);
    EXPECT_TRUE(done.IsCompleted()) << "no suspension when the predicate already holds";
    EXPECT_EQ(already.resumedFrame, Time::frameCount());
}

Task<void> WaitForThrowingPredicate(Probe* probe) {
    try {
        co_await Tasks::WaitUntil([] {
            // The ask at the call and the one in frame 1 return false, so the throw happens while
            // the routine is suspended and has to travel through the scheduler to the co_await.
            if (Time::frameCount() >= 2) throw std::runtime_error("predicate broke");
            return false;
        });
    } catch (const std::runtime_error& e) {
        probe->journal.push_back(e.what());
    }
}

TEST_F(WaitTimingTest, APredicateThatThrowsEndsTheWaitWithItsException) {
    Probe probe;
    auto task = WaitForThrowingPredicate(&probe);
    engine.RunFrames(3);
    EXPECT_THAT(probe.journal, ElementsAre("predicate broke"));
    // The failed wait must leave the queue, or its predicate would be asked again in frame 3.
    EXPECT_EQ(engine.tasks().pendingWaitCount(), 0u);
}

}  // namespace
}  // namespace gf
