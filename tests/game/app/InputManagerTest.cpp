// SPDX-License-Identifier: MIT
#include "InputManagerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gf::test {
namespace {

using ::testing::ElementsAre;

// Feeds presses, drags and releases straight into the input manager and checks which events come
// out, in which order and with which numbers. Positions are given as world offsets and turned into
// pixels, and the recorder shared through the fixture collects what is sent, so tables clear it
// before each row. The lock cases drive the same input manager through the bus.
class InputManagerTest : public InputManagerFixture {
protected:
    InputManagerTest() { CreateInput(); }
};

TEST_F(InputManagerTest, TapIsATouchThenAClick) {
    input->TouchDown(At(1.f, 2.f));
    // A drift of 0.1 each way stays under the swipe threshold, so the release still makes a click.
    input->Drag(At(1.1f, 2.1f));
    input->Release();
    EXPECT_THAT(Events(), ElementsAre(E::OnScreenTouch, E::OnTouch, E::OnClick));
    // The arguments are the press in hundredths of a world unit: (1, 2) becomes 100, 200. The
    // drag's end would have given 110, 210.
    EXPECT_THAT(recorder->Of(E::OnClick).front().args, ElementsAre(100, 200));
}

TEST_F(InputManagerTest, SwipeFiresOnceAtTheThresholdAndTouchesAgainAtRelease) {
    input->TouchDown(At(0.f, 0.f));
    // 0.2 is too short, 0.3 fires the swipe, and 0.9 in the same press must not fire another.
    input->Drag(At(0.f, -0.2f));
    input->Drag(At(0.f, -0.3f));
    input->Drag(At(0.f, -0.9f));
    input->Release();
    EXPECT_THAT(Events(), ElementsAre(E::OnScreenTouch, E::OnTouch, E::OnSwipe, E::OnTouch));
    EXPECT_THAT(recorder->Of(E::OnSwipe).front().args, ElementsAre(0, -1, 0, 0));
}

TEST_F(InputManagerTest, DiagonalDragsCountAsHorizontalAboveTheThreshold) {
    // The threshold applies to each axis, not to the length: (0.2, 0.2) is about 0.28 long and
    // does nothing, while (-0.26, 0.1), no longer than that, swipes left. A tie such as (0.3, 0.3)
    // goes to the horizontal.
    const struct {
        float dx, dy;
        std::vector<int> swipe;  // empty: none
    } cases[] = {{0.3f, 0.3f, {1, 0}}, {0.2f, 0.2f, {}}, {-0.26f, 0.1f, {-1, 0}}, {0.1f, 0.4f, {0, 1}}};
    for (const auto& c : cases) {
        recorder->Clear();
        input->TouchDown(At(0.f, 0.f));
        input->Drag(At(c.dx, c.dy));
        const auto swipes = recorder->Of(E::OnSwipe);
        if (c.swipe.empty()) {
            EXPECT_TRUE(swipes.empty()) << c.dx << "," << c.dy;
        } else {
            ASSERT_EQ(swipes.size(), 1u) << c.dx << "," << c.dy;
            EXPECT_EQ(std::vector<int>(swipes[0].args.begin(), swipes[0].args.begin() + 2), c.swipe);
        }
        input->Release();
    }
}

// A pixel coordinate of zero is a real place on the screen and must not be taken for no press at
// all.
TEST_F(InputManagerTest, PressesOnTheWindowsEdgeSwipeFromWhereTheyLanded) {
    const float ppu = 1920.f / 8.8f;
    // 0.3 units are about 65 pixels. Screen y grows downwards, so the drag from the top edge has a
    // positive y but swipes in direction -1.
    const struct {
        const char* edge;
        Vector2 press;
        Vector2 drag;  // screen pixels from the press
        std::vector<int> direction;
    } cases[] = {{"left", {0.f, 960.f}, {0.3f * ppu, 0.f}, {1, 0}},
                 {"top", {540.f, 0.f}, {0.f, 0.3f * ppu}, {0, -1}},
                 {"top left corner", {0.f, 0.f}, {0.3f * ppu, 0.f}, {1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        recorder->Clear();
        input->TouchDown(c.press);
        input->Drag(c.press + c.drag);
        input->Release();
        const auto touches = recorder->Of(E::OnTouch);
        const auto swipes = recorder->Of(E::OnSwipe);
        ASSERT_EQ(swipes.size(), 1u);
        ASSERT_FALSE(touches.empty());
        EXPECT_EQ(std::vector<int>(swipes[0].args.begin(), swipes[0].args.begin() + 2), c.direction);
        // The arguments after the direction are the starting point, in the same form as those of
        // the touch.
        EXPECT_EQ(std::vector<int>(swipes[0].args.begin() + 2, swipes[0].args.end()), touches[0].args)
            << "the swipe starts at the press";
    }
}

TEST_F(InputManagerTest, LocksAreCountedAndALockedBoardOnlyHearsScreenTouches) {
    bus->Broadcast<E::OnBoardLock>();
    bus->Broadcast<E::OnBoardLock>();
    // Two locks and one unlock leave a count of one, so the board is still locked.
    bus->Broadcast<E::OnBoardUnlock>();
    EXPECT_TRUE(input->isBoardLocked());
    input->TouchDown(At(0.f, 0.f));
    input->Release();
    EXPECT_THAT(Events(), ElementsAre(E::OnScreenTouch));
    bus->Broadcast<E::OnBoardUnlock>();
    EXPECT_FALSE(input->isBoardLocked());

    // The UI has a switch of its own, which a board unlock does not turn back on.
    bus->Broadcast<E::OnPlayerInputLock>();
    bus->Broadcast<E::OnBoardUnlock>();
    EXPECT_FALSE(input->isBoardLocked()) << "the board unlock released the board count";
    EXPECT_FALSE(input->uiEventSystemEnabled()) << "but the UI stays off until the player input unlocks";
    bus->Broadcast<E::OnPlayerInputUnlock>();
    EXPECT_TRUE(input->uiEventSystemEnabled());
}

TEST_F(InputManagerTest, TheMenuInstanceReportsScreenTouchesOnly) {
    input->_isMainMenu = true;
    input->TouchDown(At(0.f, 0.f));
    // A whole unit is far past the swipe threshold, so it is the menu flag that silences it.
    input->Drag(At(1.f, 0.f));
    input->Release();
    EXPECT_THAT(Events(), ElementsAre(E::OnScreenTouch));
}

}  // namespace
}  // namespace gf::test
