// SPDX-License-Identifier: MIT
#include "engine/core/Time.h"
#include "engine/platform/FramePresenter.h"
#include "engine/platform/IdleFrameGate.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/Paths.h"
#include "game/meta/SaveManager.h"
#include "game/turn/BoardManager.h"
#include "game/turn/ShakeItemAction.h"
#include "support/BoardFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <unistd.h>

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// Checks that a frame is drawn only when something has changed, while the game's timers keep
// running. The first test feeds single states to the gate and reads its decision: draw, or skip
// and wait a number of milliseconds. The fixture then puts a real board behind a presenter that
// uses such a gate, and compares the frames drawn with the time that has passed. Its tests let the
// board settle first, as moving items would call for drawing.
TEST(IdleFrameGateTest, DrawsWhenAnythingChangedElseSleepsUntilWorkIsDue) {
    using S = IdleFrameGate::FrameState;
    // Infinity stands for no work due at all; the wait is then held to the longest one, as it is
    // for work a minute away.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const int longest = IdleFrameGate::kLongestWaitMilliseconds;
    // The wait is rounded up, 12.3 ms to 13, so the loop does not wake before the work is due. A
    // frame that is drawn never waits.
    const struct {
        const char* name;
        S state;
        bool enabled;
        bool draws;
        int wait;
    } cases[] = {
        {"nothing new, work due now", S{}, true, false, 0},
        {"nothing new, a delay due in 12.3 ms", S{.secondsUntilDue = 0.0123}, true, false, 13},
        {"nothing new, nothing due", S{.secondsUntilDue = kNever}, true, false, longest},
        {"nothing new, due in a minute", S{.secondsUntilDue = 60.0}, true, false, longest},
        {"scene changed", S{.sceneChanged = true, .secondsUntilDue = kNever}, true, true, 0},
        {"events arrived", S{.eventsArrived = true}, true, true, 0},
        {"overlay changed", S{.overlayChanged = true}, true, true, 0},
        {"must draw", S{.mustDraw = true}, true, true, 0},
        {"gate off", S{.secondsUntilDue = kNever}, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gate for each case, so the skip count starts at zero and can only be 0 or 1.
        IdleFrameGate gate;
        gate.enabled = c.enabled;
        const IdleFrameGate::Decision d = gate.Decide(c.state);
        EXPECT_EQ(d.draw, c.draws);
        EXPECT_EQ(d.waitMilliseconds, c.wait);
        EXPECT_EQ(gate.skippedFrames(), c.draws ? 0 : 1);
    }
    IdleFrameGate gate;
    gate.Decide({});
    gate.Decide({});
    EXPECT_EQ(gate.idleStreak(), 2);
    gate.Decide({.sceneChanged = true});
    // Drawing ends the streak but leaves the total of skipped frames alone.
    EXPECT_EQ(gate.idleStreak(), 0);
    EXPECT_EQ(gate.skippedFrames(), 2);
}

// A real board drawn through the presenter: a still board is drawn once and then left alone while the
// engine keeps running frames, fixed steps and the hint timer; the hint's rocking draws again.
class IdleFrameTest : public BoardFixture {
protected:
    IdleFrameTest() : dataDir(fs::temp_directory_path() / ("gleamfall-idle-" + std::to_string(::getpid()))) {
        fs::create_directories(dataDir);
        Paths::SetDataDirectory(dataDir.string());
        save = GameObject::Create("save")->AddComponent<SaveManager>();
        GameObject::Create("camera")->AddComponent<Camera>();
    }
    ~IdleFrameTest() override {
        Paths::SetDataDirectory("");
        fs::remove_all(dataDir);
    }

    // Runs frames with the presenter as the render step; returns how many it drew.
    int64_t RunDrawing(double seconds) {
        const int64_t before = presenter.framesDrawn();
        engine.render = [this] { presenter.Render(engine); };
        RunSeconds(seconds);
        engine.render = nullptr;
        return presenter.framesDrawn() - before;
    }

    fs::path dataDir;
    SaveManager* save = nullptr;
    // Declaration order matters here: the scene takes the renderer and the presenter takes the
    // scene, so each must be constructed before the next.
    NullRenderer renderer;
    SceneRenderer scene{renderer};
    FramePresenter presenter{scene, nullptr};
};

TEST_F(IdleFrameTest, AStillBoardIsNotRedrawnButItsTimersRunOnTime) {
    Build({"G R B", "R G R"});
    RunUntilIdle();
    const double settled = Time::time();
    // Adding a half before the cast rounds to the nearest step, so a quotient of 149.9999 counts
    // as 150.
    const int64_t fixedBefore = static_cast<int64_t>(Time::fixedTime() / Time::fixedDeltaTime() + 0.5);

    EXPECT_GE(RunDrawing(0.2), 1) << "the first frame is drawn";
    // The time left until the hint: its delay counted from when the board settled, less what has
    // already passed.
    const double hintDue = settled + BoardManager::kHintDelaySeconds - Time::time();
    EXPECT_GT(engine.SecondsUntilDue(), hintDue - 0.1) << "the window may sleep until the hint is due";
    EXPECT_LE(engine.SecondsUntilDue(), hintDue);
    // Ends about 2.2 s after the board settled, before the hint is due, so nothing should move.
    // Two seconds hold about 120 frames, of which more than 100 must be skipped.
    const int64_t stillFrames = RunDrawing(2.0);
    EXPECT_LE(stillFrames, 1) << "nothing moved, nothing drawn";
    EXPECT_GT(presenter.gate.skippedFrames(), 100);
    EXPECT_EQ(renderer.framesPresented(), presenter.framesDrawn());
    const int64_t fixedAfter = static_cast<int64_t>(Time::fixedTime() / Time::fixedDeltaTime() + 0.5);
    EXPECT_NEAR(static_cast<double>(fixedAfter - fixedBefore), 2.2 / Time::fixedDeltaTime(), 2.0)
        << "fixed steps keep their pace";

    // The hint waits 3 s of idle board, whether frames are drawn or not, then rocks an item.
    EXPECT_FALSE(manager->shakeAction()->IsMoving());
    // Runs on to 3.3 s after settling, which leaves about 0.3 s of rocking to be drawn.
    const int64_t hintFrames = RunDrawing(3.3 - (Time::time() - settled));
    EXPECT_TRUE(manager->shakeAction()->IsMoving());
    EXPECT_GT(hintFrames, 5) << "the rocking item is drawn";
}

TEST_F(IdleFrameTest, ShowingTheOverlayDrawsAFrameThenTheStillBoardSleepsAgain) {
    // With the hint off, no rocking can start in the middle of the waits below.
    save->SetHint(false);
    Build({"G R B", "R G R"});
    RunUntilIdle();
    // Uses up the first frame, which is drawn even on a still board, so that the next stretch can
    // expect none.
    RunDrawing(0.5);
    EXPECT_EQ(RunDrawing(0.5), 0);
    // Only the save store's half-hourly configuration refresh is left to wait for.
    EXPECT_GT(engine.SecondsUntilDue(), 60.0) << "without a hint only input can change anything";
    presenter.overlay.Toggle();
    const int64_t drawn = RunDrawing(0.1);
    EXPECT_GE(drawn, 1);
    EXPECT_FALSE(presenter.overlay.text().empty());
    // Hiding changes the picture too: one more frame is needed to remove the overlay before the
    // board can rest again.
    presenter.overlay.Toggle();
    EXPECT_GE(RunDrawing(0.1), 1) << "hiding it draws once more";
    EXPECT_EQ(RunDrawing(0.5), 0);
}

}  // namespace
}  // namespace gf::test
