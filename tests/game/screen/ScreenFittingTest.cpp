// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/app/BackgroundSizeHandler.h"
#include "game/app/CameraSizeAdjuster.h"
#include "game/app/CanvasSafeArea.h"
#include "game/app/InGameScreen.h"
#include "game/app/PlaySession.h"
#include "game/board/Board.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/LevelGrid.h"
#include "game/level/LevelFiles.h"
#include "game/turn/LevelManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace gf {
namespace {

// Checks how the camera and the canvas safe area adapt to screens of different shapes. The rule
// tests pass sizes straight to OrthographicSizeFor and need no scene, the in-game tests open a
// PlaySession and project board cells through its main camera, and the fixture tests add the
// components by hand. Screen size and safe area are static state that outlives a test. Whoever
// sets them therefore puts them back: the fixture does it in its destructor, the session tests on
// their last line.
class ScreenFittingTest : public test::EngineFixture {
protected:
    // Runs before the base fixture's destructor, so the next test starts with no screen size and
    // no safe area even when an assertion ended this one early.
    ~ScreenFittingTest() override {
        Screen::SetSize({0, 0});
        Screen::SetSafeArea(std::nullopt);
    }
};

// The width fit scales the default size by the screen's height-to-width ratio over the reference
// ratio: 2400 / 1080 = 2.222, divided by 1.77777 is 1.25, and 4.4 x 1.25 = 5.5. For the 4:3 tablet
// that would give only 3.3, too little for the bars, so the larger 3.805 wins.
TEST(CameraSizeAdjusterRule, TallerScreensSeeMoreWorld) {
    struct Case {
        Vector2Int screen;
        float size;
    };
    const Case cases[] = {
        {{1080, 1920}, 4.4f},    {{1080, 2400}, 5.5f},   {{720, 1280}, 4.4f},
        {{1080, 2340}, 5.3625f}, {{1536, 2048}, 3.805f},  // 4:3 tablet: the board clears the bottom bar
        {{0, 0}, 4.4f},                                   // no screen yet: the default
    };
    for (const Case& c : cases) {
        // The tolerance absorbs the reference ratio being cut to 1.77777 and the expected sizes
        // being rounded.
        EXPECT_NEAR(CameraSizeAdjuster::OrthographicSizeFor(c.screen, 4.4f, 1.77777f), c.size, 0.002f)
            << c.screen.x << "x" << c.screen.y;
    }
}

// Where a world point shows on a screen through a camera of `size` at the origin (y down on screen).
Vector2 OnScreen(Vector2 world, float size, Vector2Int screen) {
    // The orthographic size is half the view's height in world units, so 2 x size units fill the
    // screen's height. At 1920 pixels and size 4.4 one unit takes about 218 pixels, across as well
    // as down.
    const float ppu = static_cast<float>(screen.y) / (2.f * size);
    return {static_cast<float>(screen.x) * 0.5f + world.x * ppu,
            static_cast<float>(screen.y) * 0.5f - world.y * ppu};
}

// Portrait screens keep the width fit; wider ones grow until the whole board, with half a cell to
// spare, shows between the top and the bottom bar.
TEST(CameraSizeAdjusterRule, EveryScreenShowsTheWholeBoardBetweenTheBars) {
    // Rows that leave out playArea get the normal board area; the last two replace it with a
    // taller and a wider one.
    struct Case {
        const char* name;
        Vector2Int screen;
        float size;  // 0: whatever fits
        RectF playArea = CameraSizeAdjuster::kNormalPlayArea;
    };
    // From the tablet on, the rows with the normal area all expect 3.805, because there the height
    // between the bars decides and extra width changes nothing.
    const Case cases[] = {
        {"portrait 16:9", {1080, 1920}, 4.4f},
        {"portrait window", {540, 960}, 4.4f},
        {"tall phone", {1080, 2400}, 5.5f},
        {"4:3 tablet", {1536, 2048}, 3.805f},
        {"900 x 600", {900, 600}, 3.805f},
        {"square", {800, 800}, 3.805f},
        {"very wide", {2400, 500}, 3.805f},
        {"12 rows, landscape", {900, 600}, 0.f, {-2.f, -3.5f, 4.f, 6.f}},
        {"11 columns, square", {800, 800}, 0.f, {-2.75f, -3.f, 5.5f, 5.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float size = CameraSizeAdjuster::OrthographicSizeFor(c.screen, 4.4f, 1.77777f, c.playArea);
        // Rows with size 0 have no fixed expectation; the edge checks below judge them alone.
        if (c.size > 0.f) {
            EXPECT_NEAR(size, c.size, 0.002f);
        }
        const float margin = CameraSizeAdjuster::kMargin;
        // The area's y is its bottom edge in world space, where y points up, so the top edge is y
        // + h. For the 12-row area that is -3.5 + 6 = 2.5, plus the margin.
        const Vector2 topLeft =
            OnScreen({c.playArea.x - margin, c.playArea.y + c.playArea.h + margin}, size, c.screen);
        const Vector2 bottomRight =
            OnScreen({c.playArea.x + c.playArea.w + margin, c.playArea.y - margin}, size, c.screen);
        // Half a pixel of slack, since the fit may place an edge exactly on its limit and float
        // rounding can tip it over.
        EXPECT_GE(topLeft.x, -0.5f);
        EXPECT_LE(bottomRight.x, static_cast<float>(c.screen.x) + 0.5f);
        const auto height = static_cast<float>(c.screen.y);
        // The bar shares are fractions of the screen's height. With y down, the board's top must
        // lie at or past the top bar's share, and its bottom at or before 1 minus the bottom bar's
        // share.
        EXPECT_GE(topLeft.y, height * InGameScreen::TopBarShare(c.screen) - 0.5f) << "under the top bar";
        EXPECT_LE(bottomRight.y, height * (1.f - InGameScreen::BottomBarShare(c.screen)) + 0.5f)
            << "above the bottom bar";
    }
}

// The game scene itself: the camera follows the open level's board and the window's size.
TEST(CameraFitInTheGame, EveryCellOfTheOpenLevelShowsBetweenTheBars) {
    for (const int levelNumber : {1, 12}) {
        for (const Vector2Int window : {Vector2Int{540, 960}, Vector2Int{900, 600}, Vector2Int{2000, 600}}) {
            SCOPED_TRACE(std::to_string(levelNumber) + " at " + std::to_string(window.x) + "x" +
                         std::to_string(window.y));
            PlaySession session(*LevelFiles::LoadBuiltIn(levelNumber, ItemDatabaseSO::BuiltIn()).level,
                                levelNumber, 1);
            // The size changes once the session exists, and the frames run by RunUntilIdle let the
            // camera take it over. Reading the camera before them could show the old fit.
            Screen::SetSize(window);
            session.RunUntilIdle();
            const Camera& camera = *Camera::main();
            if (window.x < window.y) {
                EXPECT_NEAR(camera.orthographicSize, 4.4f, 0.002f) << "the portrait look stays";
            }
            const Board& board = *session.level().boards().front();
            const float half = LevelGrid::kCellSize * 0.5f;
            // Two opposite corners are enough: the view is orthographic and the board a rectangle,
            // so every other cell lies between them.
            for (const Vector2Int corner :
                 {Vector2Int{0, 0}, Vector2Int{board.Width() - 1, board.Height() - 1}}) {
                const Vector3 centre = LevelGrid::GetCellCenterWorld(corner);
                // Half a cell is taken off or added to reach the cell's outer edges. The low
                // corner gets the larger screen y, so it is the one held against the bottom bar.
                const Vector2 low = camera.WorldToScreen(centre - Vector3{half, half, 0.f}, window);
                const Vector2 high = camera.WorldToScreen(centre + Vector3{half, half, 0.f}, window);
                const auto height = static_cast<float>(window.y);
                EXPECT_GE(low.x, 0.f);
                EXPECT_LE(low.y, height * (1.f - InGameScreen::BottomBarShare(window)))
                    << "the bottom row clears the bottom bar";
                EXPECT_LE(high.x, static_cast<float>(window.x));
                EXPECT_GE(high.y, height * InGameScreen::TopBarShare(window))
                    << "the top row clears the top bar";
            }
        }
    }
    // A plain TEST has no fixture to reset the static screen size.
    Screen::SetSize({0, 0});
}

// A 40 x 40 board is four times wider than the portrait view of a normal one. Its far columns must
// still show and take swipes on every window shape.
TEST(CameraFitInTheGame, TheFarColumnsOfABoardWiderThanTheViewTakeSwipes) {
    // Built from this source file's path, so the fixture is found relative to the test and not to
    // the working directory.
    const std::string file =
        (std::filesystem::path(__FILE__).parent_path() / "../../fixtures/levels/plain_40x40.json").string();
    const LevelLoadResult loaded = LevelFiles::LoadFile(file, ItemDatabaseSO::BuiltIn());
    // Must stop the test here, because the level is dereferenced for each session below.
    ASSERT_TRUE(loaded.level) << (loaded.problems.empty() ? "" : loaded.problems.front());
    // Swaps that make a line of three: from the leftmost column, and up the rightmost one.
    const PlaySession::Move edges[] = {{{0, 4}, PlaySession::Direction::Right},
                                       {{39, 2}, PlaySession::Direction::Up}};
    for (const Vector2Int window :
         {Vector2Int{540, 960}, Vector2Int{900, 600}, Vector2Int{2000, 600}, Vector2Int{800, 800}}) {
        for (const PlaySession::Move& move : edges) {
            SCOPED_TRACE("column " + std::to_string(move.cell.x) + " at " + std::to_string(window.x) + "x" +
                         std::to_string(window.y));
            // A new session for each swipe, so an earlier swipe cannot have changed the board this
            // one relies on.
            PlaySession session(*loaded.level, 0, 1);
            Screen::SetSize(window);
            session.RunUntilIdle();
            const Camera& camera = *Camera::main();
            const float half = LevelGrid::kCellSize * 0.5f;
            // Only the outer left and right edges matter here, so half a cell is applied to x
            // alone.
            const Vector2 left =
                camera.WorldToScreen(LevelGrid::GetCellCenterWorld({0, 0}) - Vector3{half, 0.f, 0.f}, window);
            const Vector2 right = camera.WorldToScreen(
                LevelGrid::GetCellCenterWorld({39, 39}) + Vector3{half, 0.f, 0.f}, window);
            EXPECT_GE(left.x, 0.f);
            EXPECT_LE(right.x, static_cast<float>(window.x));
            // The count holds the moves left. An accepted swipe lowers it by one, while a refused
            // one leaves it as it was.
            const int moves = session.level().moveCount();
            session.Swipe(move.cell, move.direction);
            EXPECT_EQ(session.level().moveCount(), moves - 1) << "the swipe was taken";
        }
    }
    Screen::SetSize({0, 0});
}

TEST_F(ScreenFittingTest, CameraIsFittedAtStartAndWhenTheOutputResizes) {
    Screen::SetSize({1080, 1920});
    GameObject* object = GameObject::Create("Main Camera");
    auto* camera = object->AddComponent<Camera>();
    object->AddComponent<CameraSizeAdjuster>();
    engine.RunFrame();
    EXPECT_NEAR(camera->orthographicSize, 4.4f, 1e-3f);

    Screen::SetSize({1080, 2400});
    engine.RunFrame();
    EXPECT_NEAR(camera->orthographicSize, 5.5f, 2e-3f);

    // A size no fit would give. If the adjuster ran on each frame it would overwrite the 1; with
    // the screen unchanged it has to survive exactly.
    camera->orthographicSize = 1.f;
    engine.RunFrame();
    EXPECT_EQ(camera->orthographicSize, 1.f) << "only a resize refits";
}

// Anchors are fractions of the screen with y up, while the safe area is in pixels with y down.
// Side insets of 120 on 2400 give 0.05 and 0.95. A top inset of 60 on 2400 gives 1 - 0.025 =
// 0.975, and one of 240 would give 0.9 but is held at 0.96.
TEST_F(ScreenFittingTest, SafeAreaAnchorsFollowTheSidesAndTopButNeverDropBelowTheFloor) {
    struct Case {
        const char* name;
        Vector2Int screen;
        std::optional<RectInt> safeArea;  // y down from the top
        Vector2 min;
        Vector2 max;
    };
    const Case cases[] = {
        {"desktop: the whole window", {1080, 1920}, std::nullopt, {0.f, 0.f}, {1.f, 1.f}},
        {"small notch: floor", {1080, 2400}, RectInt{0, 48, 1080, 2352}, {0.f, 0.f}, {1.f, 0.98f}},
        {"deep notch follows the top", {1080, 2400}, RectInt{0, 60, 1080, 2340}, {0.f, 0.f}, {1.f, 0.975f}},
        {"very deep notch clamps to 0.96",
         {1080, 2400},
         RectInt{0, 240, 1080, 2100},
         {0.f, 0.f},
         {1.f, 0.96f}},
        {"bottom inset ignored", {1080, 2400}, RectInt{0, 0, 1080, 2300}, {0.f, 0.f}, {1.f, 1.f}},
        {"side insets", {2400, 1080}, RectInt{120, 0, 2160, 1080}, {0.05f, 0.f}, {0.95f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both screen values have to be set before the component is added: the anchors are read
        // right after AddComponent, with no frame in between.
        Screen::SetSize(c.screen);
        Screen::SetSafeArea(c.safeArea);
        GameObject* object = GameObject::Create("SafeArea");
        auto* area = object->AddComponent<CanvasSafeArea>();
        EXPECT_NEAR(area->minAnchor.x, c.min.x, 1e-4f);
        EXPECT_NEAR(area->minAnchor.y, c.min.y, 1e-4f);
        EXPECT_NEAR(area->maxAnchor.x, c.max.x, 1e-4f);
        EXPECT_NEAR(area->maxAnchor.y, c.max.y, 1e-4f);
        GameObject::Destroy(object);
    }
}

TEST(BackgroundSizeHandlerValue, CarriesTheArtAspect) {
    EXPECT_FLOAT_EQ(BackgroundSizeHandler::default_aspect, 2.1653f);
}

}  // namespace
}  // namespace gf
