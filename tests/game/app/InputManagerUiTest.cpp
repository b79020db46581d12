// SPDX-License-Identifier: MIT
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/InputManager.h"
#include "game/core/EventManager.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gf::test {
namespace {

using ::testing::ElementsAre;
using E = GameEvents;

// The board's pointer input beside a canvas with one button at the top of a 1080 x 1920 screen.
class InputManagerUiTest : public EngineFixture {
protected:
    InputManagerUiTest() {
        Screen::SetSize({1080, 1920});
        bus = GameObject::Create("bus")->AddComponent<EventManager>();
        GameObject::Create("camera")->AddComponent<Camera>()->orthographicSize = 4.4f;
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        button = UiBuilder::ImageButton(canvas->gameObject()->GetComponent<RectTransform>(), "button",
                                        {AnchorPreset::TopCenter, {400, 200}, {}}, "", [this] { clicks++; });
        input = GameObject::Create("input")->AddComponent<InputManager>();
        recorder = std::make_unique<EventRecorder>(bus);
        recorder->Listen<E::OnScreenTouch>();
        recorder->Listen<E::OnTouch>();
        recorder->Listen<E::OnClick>();
        recorder->Listen<E::OnSwipe>();
    }
    ~InputManagerUiTest() override {
        recorder.reset();
        Screen::SetSize({0, 0});
    }
    std::vector<E> Events() const {
        std::vector<E> events;
        for (const auto& r : recorder->records()) events.push_back(r.event);
        return events;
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
    EventManager* bus;
    Button* button;
    InputManager* input;
    std::unique_ptr<EventRecorder> recorder;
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
