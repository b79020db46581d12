// SPDX-License-Identifier: MIT
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/app/InputManager.h"
#include "game/app/PlaySession.h"
#include "game/board/Board.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/LevelGrid.h"
#include "game/level/LevelFiles.h"
#include "game/turn/BoardManager.h"
#include "game/turn/LevelManager.h"
#include "game/turn/MatchChecker.h"
#include "game/turn/ShakeItemAction.h"
#include "support/Pixels.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gf::test {
namespace {

// Plays a level with a simulated finger and proves that redrawing only the changed parts gives the
// same pixels as redrawing everything. The engine's render hook draws a frame, copies the result
// if it was partial, forces a full redraw of the same state and compares the two. Counters and the
// first few differences gather in the fixture, and the test asserts on them after the hint and the
// swap have run. The output is small, which keeps the double drawing and the comparison cheap.
constexpr Vector2Int kOutput{270, 480};

// Level 1 played through the pointer, every frame drawn over the last picture and then checked
// against the same frame drawn whole.
class IncrementalFrameTest : public ::testing::Test {
protected:
    // The board settles before the hook is installed, so the opening's frames are neither checked
    // nor counted.
    IncrementalFrameTest()
        : _session(*LevelFiles::LoadBuiltIn(1, ItemDatabaseSO::BuiltIn()).level, 1, 3, true,
                   PlaySession::Store::Saved) {
        Screen::SetSize(kOutput);
        _session.RunUntilIdle();
        Engine::Current()->render = [this] { DrawAndCheck(); };
    }

    void DrawAndCheck() {
        _scene.Draw(*Engine::Current());
        frames++;
        // Presented once, after the reference: the sprite cache counts presented frames while a size
        // settles, and the reference must see the frame the partial drawing saw.
        struct PresentAtEnd {
            SoftwareRenderer& renderer;
            ~PresentAtEnd() { renderer.Present(); }
        } present{_renderer};
        // A frame that was drawn whole is its own reference. The early return still presents it,
        // through the destructor above.
        if (_scene.lastFrameWhole()) return;
        partialFrames++;
        // Taken before the reference is drawn, so that it counts the partial frame's pixels and
        // not those of the full redraw.
        partialPixels += _renderer.frameStats().clearedPixels;
        // A copy is needed because the reference is drawn onto the same surface.
        const std::vector<uint32_t> incremental = SurfacePixels(*_renderer.surface());
        _scene.RequestFullRedraw();
        _scene.Draw(*Engine::Current());
        const std::vector<uint32_t> whole = SurfacePixels(*_renderer.surface());
        for (size_t i = 0; i < whole.size(); ++i) {
            if (incremental[i] == whole[i]) continue;
            // At most five frames are reported, each by its first differing pixel. The index is
            // split by the width of 270: pixel 275 is column 5 of row 1.
            if (mismatches.size() < 5)
                mismatches.push_back("frame " + std::to_string(frames) + " pixel " +
                                     std::to_string(i % static_cast<size_t>(kOutput.x)) + "," +
                                     std::to_string(i / static_cast<size_t>(kOutput.x)));
            break;
        }
    }

    // Expects a session with at least one board that carries a BoardManager; neither is checked.
    BoardManager& Manager() const {
        return *_session.level().boards().front()->boardInstance()->GetComponent<BoardManager>();
    }

    // Drags the hinted piece onto its partner, as a finger would, without waiting for the board.
    bool StartHintedSwap() {
        MatchData match;
        // No matchable swap gives false without touching the input, so the caller can tell a
        // missing hint from a failed move.
        const auto hint = Manager().matchChecker()->FindMatchableSwap(match);
        if (!hint) return false;
        const Camera& camera = *Camera::main();
        const Vector3 from = LevelGrid::GetCellCenterWorld({hint->x, hint->y});
        const Vector2Int step = PlaySession::StepOf(PlaySession::DirectionOf(hint->direction));
        // The step is one unit along the hint's direction, stretched to the session's drag length
        // so that it counts as a swipe.
        const Vector3 to = from + Vector3(static_cast<float>(step.x), static_cast<float>(step.y), 0.f) *
                                      PlaySession::kDragLength;
        InputManager* input = Engine::Current()->FindObjectOfType<InputManager>();
        input->TouchDown(camera.WorldToScreen(from, kOutput));
        input->Drag(camera.WorldToScreen(to, kOutput));
        input->Release();
        return true;
    }

    static void RunSeconds(double seconds) {
        // Frames are counted at 60 a second and a fraction is dropped: 1.5 s is 90 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) Engine::Current()->RunFrame();
    }

    int frames = 0;
    int partialFrames = 0;
    int64_t partialPixels = 0;
    std::vector<std::string> mismatches;

private:
    // Declared before the scene renderer, which is built on it and is therefore destroyed first.
    SoftwareRenderer _renderer{kOutput};
    PlaySession _session;
    SceneRenderer _scene{_renderer};
};

TEST_F(IncrementalFrameTest, TheHintASwapAndItsCascadeDrawnByTheirChangesMatchWholeFrames) {
    // Waiting for the player: the hint appears, rocks an item and sweeps its outline.
    RunSeconds(4.0);
    ASSERT_TRUE(Manager().shakeAction()->IsMoving()) << "the hint shows";
    // More than a sample-size check: it also keeps the next division from dividing by zero.
    ASSERT_GT(partialFrames, 20) << "the hint's frames are drawn in part";
    // A tenth of 270 x 480 is 12960 pixels, the limit for the average partial frame.
    EXPECT_LT(partialPixels / partialFrames, kOutput.x * kOutput.y / 10)
        << "a hint frame redraws a small part of the output";
    // Remembered so that the hint's frames do not count towards the swap's.
    const int beforeSwap = partialFrames;
    const int moves = LevelManager::Instance()->moveCount();
    ASSERT_TRUE(StartHintedSwap());
    RunSeconds(1.5);
    EXPECT_EQ(LevelManager::Instance()->moveCount(), moves - 1) << "the swap was played";
    EXPECT_GT(partialFrames - beforeSwap, 20) << "the swap and its cascade are drawn in part too";
    EXPECT_TRUE(mismatches.empty()) << ::testing::PrintToString(mismatches);
}

}  // namespace
}  // namespace gf::test
