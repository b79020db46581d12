// SPDX-License-Identifier: MIT
#include "InputManagerFixture.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gf::test {
namespace {

using ::testing::ElementsAre;

// The board's pointer input beside a canvas with one button at the top of the screen.
class InputManagerUiTest : public InputManagerFixture {
protected:
    InputManagerUiTest() {
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        button = UiBuilder::ImageButton(canvas->gameObject()->GetComponent<RectTransform>(), "button",
                                        {AnchorPreset::TopCenter, {400, 200}, {}}, "", [this] { clicks++; });
        CreateInput();
    }
    // A press, a drag and a release through the frame's input, as the window delivers them.
    void Gesture(Vector2 from, Vector2 to) {
        pointer.BeginFrame();
        pointer.PushPointer(PointerPhase::Down, from);
        pointer.PushPointer(PointerPhase::Move, to);
        pointer.PushPointer(PointerPhase::Up, to);
        engine.RunFrame();
    }

    static constexpr Vector2 kOnButton{540.f, 100.f};
    static constexpr Vector2 kOnBoard{540.f, 960.f};
    Input pointer;
    Button* button;
    int clicks = 0;
};

TEST_F(InputManagerUiTest, APressOnAButtonClicksItAndNeverReachesTheBoard) {
    Gesture(kOnButton, kOnButton + Vector2{0.f, 300.f});  // a swipe's length, but it started on the UI
    EXPECT_THAT(Events(), ElementsAre(E::OnScreenTouch));
    Gesture(kOnButton, kOnButton);
    EXPECT_EQ(clicks, 1);
    recorder->Clear();
    Gesture(kOnBoard, kOnBoard);
    EXPECT_THAT(Events(), ElementsAre(E::OnScreenTouch, E::OnTouch, E::OnClick));
}

TEST_F(InputManagerUiTest, ThePlayerInputLockSilencesTheUi) {
    bus->Broadcast<E::OnPlayerInputLock>();
    EXPECT_FALSE(EventSystem::current()->enabled());
    Gesture(kOnButton, kOnButton);
    EXPECT_EQ(clicks, 0);
    bus->Broadcast<E::OnPlayerInputUnlock>();
    EXPECT_TRUE(EventSystem::current()->enabled());
    Gesture(kOnButton, kOnButton);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace gf::test
