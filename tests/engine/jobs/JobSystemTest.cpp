// SPDX-License-Identifier: MIT
#include "engine/core/Time.h"
#include "engine/jobs/JobSystem.h"
#include "engine/tasks/OperationCanceledException.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace gf::test {
namespace {

// Holds jobs back until the test lets them go.
class Gate {
public:
    // Opening is final: nothing closes the gate again, and later calls to Wait() return at once.
    void Open() { _open.store(true); }
    // Spins on the worker's thread. A test must open the gate before it completes the held job, or
    // both threads would wait for each other.
    void Wait() const {
        while (!_open.load()) std::this_thread::yield();
    }

private:
    std::atomic<bool> _open{false};
};

TEST(JobSystemTest, JobRunsOnAWorkerThreadStartedOnlyWhenNeeded) {
    JobSystem jobs;
    // Creating the system starts no threads; the first scheduled job does.
    EXPECT_EQ(jobs.startedWorkerCount(), 0);
    std::thread::id ranOn;
    JobHandle handle = jobs.Schedule([&] { ranOn = std::this_thread::get_id(); });
    handle.Complete();
    // A default id stands for no thread, so this fails if the job never ran. The next check rules
    // out that Complete ran it on the calling thread.
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_GE(jobs.startedWorkerCount(), 1);
    EXPECT_LE(jobs.startedWorkerCount(), jobs.workerCount());
}

TEST(JobSystemTest, CompleteBlocksUntilTheJobHasRunAndOnlyThenReportsCompleted) {
    JobSystem jobs;
    Gate gate;
    int result = 0;  // written by the worker, read after Complete
    JobHandle handle = jobs.Schedule([&] {
        gate.Wait();
        result = 42;
    });
    EXPECT_FALSE(handle.IsCompleted());
    gate.Open();
    // Finished on the worker, but not seen by the main thread before Complete or the completions.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The sleep only makes it likely that the job has ended. The check holds either way, since
    // completion is published on the main thread and not by the worker.
    EXPECT_FALSE(handle.IsCompleted());
    handle.Complete();
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(handle.IsCompleted());
    // Copies refer to the same job, so they agree on its state; an empty handle counts as
    // completed.
    JobHandle copy = handle;
    EXPECT_TRUE(copy.IsCompleted());
    EXPECT_TRUE(JobHandle().IsCompleted());
    JobHandle().Complete();  // no job: nothing to wait for
}

TEST(JobSystemTest, CompleteRethrowsTheJobsExceptionEveryTime) {
    JobSystem jobs;
    JobHandle handle = jobs.Schedule([] { throw std::runtime_error("board could not be filled"); });
    // The second pass shows that the exception stays stored with the job and is not used up by the
    // first Complete.
    for (int call = 0; call < 2; ++call) {
        try {
            handle.Complete();
            FAIL() << "no exception on call " << call;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "board could not be filled");
        }
    }
    EXPECT_TRUE(handle.IsCompleted());
    // The worker survives a failing job.
    bool ran = false;
    jobs.Schedule([&] { ran = true; }).Complete();
    EXPECT_TRUE(ran);
}

TEST(JobSystemTest, ShutdownFinishesTheRunningJobDropsQueuedOnesAndRefusesNewOnes) {
    // A single worker makes the order certain: while the first job holds it, the second cannot
    // start.
    JobSystem jobs(1);
    Gate gate;
    std::atomic<bool> started{false};
    bool secondRan = false;
    JobHandle first = jobs.Schedule([&] {
        started.store(true);
        gate.Wait();
    });
    JobHandle second = jobs.Schedule([&] { secondRan = true; });
    while (!started.load()) std::this_thread::yield();
    // The only worker is held, so the second job is certainly still queued when Shutdown starts.
    std::thread opener([&] {
        // Shutdown blocks this test's thread until the running job ends, so another thread has to
        // open the gate. The delay gives Shutdown time to begin while the job is still held.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.Open();
    });
    jobs.Shutdown();
    opener.join();
    EXPECT_NO_THROW(first.Complete());
    // A dropped job still counts as ended: Complete throws instead of waiting for work that will
    // never run.
    EXPECT_THROW(second.Complete(), OperationCanceledException);
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(jobs.startedWorkerCount(), 0);
    EXPECT_THROW(jobs.Schedule([] {}), std::logic_error);
    jobs.Shutdown();  // again: nothing happens
}

class JobAwaitTest : public EngineFixture {
protected:
    // Filled in by the routine when it continues. A frame of -1 means that it has not resumed yet.
    struct Resume {
        bool resumed = false;
        std::thread::id thread;
        int64_t frame = -1;
        std::string error;
    };

    // The handle is taken by value, so the coroutine keeps its own copy across the suspension.
    // `out` is only a pointer and must outlive the task. A failure of the job arrives as an
    // exception at the co_await and is kept as text, so the routine itself ends normally.
    static Task<void> AwaitJob(JobHandle handle, Resume* out) {
        try {
            co_await handle;
        } catch (const std::exception& e) {
            out->error = e.what();
        }
        out->resumed = true;
        out->thread = std::this_thread::get_id();
        out->frame = Time::frameCount();
    }
};

TEST_F(JobAwaitTest, AwaitingResumesOnTheMainThreadInTheNextFrameNeverInsideComplete) {
    Gate gate;
    Resume resume;
    JobHandle handle = engine.jobs().Schedule([&] { gate.Wait(); });
    Task<void> task = AwaitJob(handle, &resume);
    engine.RunFrames(3);
    EXPECT_FALSE(resume.resumed);  // the job is held: frames go on without it

    gate.Open();
    handle.Complete();
    EXPECT_FALSE(resume.resumed) << "resumed inside Complete, not from the frame loop";
    // Read after Complete, so the routine must resume in the very next frame: if the count is 10
    // here, it has to record 11.
    const int64_t frameBefore = Time::frameCount();
    engine.RunFrame();
    EXPECT_TRUE(resume.resumed);
    EXPECT_EQ(resume.thread, std::this_thread::get_id());
    EXPECT_EQ(resume.frame, frameBefore + 1);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(JobAwaitTest, AwaitingACompletedJobDoesNotSuspendAndFailuresReachTheRoutine) {
    Resume done;
    JobHandle finished = engine.jobs().Schedule([] {});
    finished.Complete();
    Task<void> task = AwaitJob(finished, &done);
    // No frame has run since the call, so the routine must have gone straight through the
    // co_await.
    EXPECT_TRUE(done.resumed);
    EXPECT_EQ(done.frame, Time::frameCount());

    Resume failed;
    JobHandle failing = engine.jobs().Schedule([] { throw std::runtime_error("no shapes"); });
    Task<void> failingTask = AwaitJob(failing, &failed);
    // Complete throws to this caller and also publishes the job as finished. The routine then gets
    // the same failure in the next frame, so handling it here does not hide it there.
    EXPECT_THROW(failing.Complete(), std::runtime_error);  // the next frame sees it for sure
    engine.RunFrame();
    EXPECT_TRUE(failed.resumed);
    EXPECT_EQ(failed.error, "no shapes");
}

TEST_F(JobAwaitTest, RunGivesATaskThatFinishesFromTheFrameLoop) {
    std::thread::id ranOn;
    Task<void> task = engine.jobs().Run([&] { ranOn = std::this_thread::get_id(); });
    // Holds even if the worker has already finished, because the task is completed from the frame
    // loop, which has not run since.
    EXPECT_FALSE(task.IsCompleted());
    // The worker's timing decides the frame; only the outcome is checked.
    while (!task.IsCompleted()) engine.RunFrame();
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(JobShutdownTest, EngineTeardownWithPendingJobsAndWaitingRoutinesIsClean) {
    std::vector<JobHandle> handles;
    // The handles, the task and the counter live outside the engine's scope so that they can be
    // examined after it is gone.
    Task<void> waiting;
    std::atomic<int> ran{0};
    {
        Engine engine(std::make_unique<VirtualClock>());
        for (int i = 0; i < 6; ++i) {
            handles.push_back(engine.jobs().Schedule([&ran] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // Several workers may add to this at the same time, so it has to be atomic.
                ++ran;
            }));
        }
        waiting = engine.jobs().Run([] {});
        // One frame is run with work still outstanding, and then the scope ends and destroys the
        // engine under it.
        engine.RunFrame();
    }
    // Every job either ran or was dropped; nobody waits for ever and no routine resumed late.
    int dropped = 0;
    // The handles stay usable after the engine. A job that ran returns quietly and a dropped one
    // throws, so for instance 2 run and 4 dropped add up to 6.
    for (const JobHandle& handle : handles) {
        try {
            handle.Complete();
        } catch (const OperationCanceledException&) {
            ++dropped;
        }
    }
    EXPECT_EQ(ran.load() + dropped, 6);
    EXPECT_TRUE(waiting.IsCompleted() || waiting.IsCanceled());
}

}  // namespace
}  // namespace gf::test
