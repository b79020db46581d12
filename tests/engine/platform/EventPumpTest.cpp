// SPDX-License-Identifier: MIT
#include "engine/core/Time.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Input.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf {
namespace {

// Builds SDL events by hand, passes them to EventPump::Handle and checks what arrives in Input:
// pointer events, key presses, size changes and requests to quit. The helpers zero an event and
// set just the fields a test needs. Most pointer and key tests go through Feed, which starts a
// frame, handles the events in order and returns that frame's pointer events. Button and finger
// state carries over from one Feed to the next, so a gesture has to be closed before an unrelated
// one begins.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event Down(int x, int y) { return MouseButton(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event Up(int x, int y) { return MouseButton(SDL_MOUSEBUTTONUP, x, y); }
// Mouse positions are in window units, so the pump doubles them for this fixture. Passing
// SDL_TOUCH_MOUSEID as which marks an event that SDL made from a touch.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// SDL reports finger positions as fractions from 0 to 1, so they are multiplied by the output size
// and not by the display scale.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// A nonzero repeat marks the events SDL sends while a key is held down.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}
// For a size change, data1 and data2 hold the new width and height in window units.
SDL_Event WindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}
SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

PointerEvent P(PointerPhase phase, float x, float y) { return {phase, {x, y}}; }
constexpr auto kDown = PointerPhase::Down;
constexpr auto kMove = PointerPhase::Move;
constexpr auto kUp = PointerPhase::Up;

// A 100 x 200 view drawn at twice the pixels, as on a high-DPI screen.
class EventPumpTest : public ::testing::Test {
protected:
    EventPumpTest() {
        // With a handler set, quit requests are counted here and do not go to the current engine.
        pump.onQuit = [this] { quits++; };
        pump.SetViewSize({100, 200}, {200, 400});
    }

    // BeginFrame drops the events of the previous frame, so the result holds just what these
    // events caused. It is returned by value and stays valid when the next frame begins.
    PointerEvents Feed(const std::vector<SDL_Event>& events) {
        input.BeginFrame();
        for (const SDL_Event& e : events) pump.Handle(e);
        return input.pointerEvents();
    }

    Input input;
    // Must be declared after input: members are built in declaration order and the pump is
    // constructed with input.
    EventPump pump{input, nullptr};
    int quits = 0;
};

TEST_F(EventPumpTest, PointerGesturesBecomeOnePointerInOutputPixels) {
    const SDL_FingerID f1 = 11;
    const SDL_FingerID f2 = 22;
    struct Case {
        std::string name;
        std::vector<SDL_Event> events;
        PointerEvents expected;
    };
    // Mouse points are scaled by 2, so (10, 20) becomes (20, 40). Finger fractions are scaled by
    // the 200 x 400 output, so (0.5, 0.25) becomes (100, 100). Whichever source goes down first
    // owns the gesture until it is released, and events from the other source or a second finger
    // are dropped in the meantime.
    const std::vector<Case> cases = {
        {"mouse drag, scaled to pixels",
         {Down(10, 20), Motion(15, 25), Up(30, 40)},
         {P(kDown, 20, 40), P(kMove, 30, 50), P(kUp, 60, 80)}},
        {"hovering mouse says nothing", {Motion(5, 5), Motion(6, 6)}, {}},
        {"right and middle buttons are not the pointer",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), Motion(2, 2),
          MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT)},
         {}},
        {"finger, normalised to the pixel size",
         {Finger(SDL_FINGERDOWN, f1, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, f1, 0.75f, 0.5f),
          Finger(SDL_FINGERUP, f1, 1.f, 1.f)},
         {P(kDown, 100, 100), P(kMove, 150, 200), P(kUp, 200, 400)}},
        {"a second finger is ignored while the first is down",
         {Finger(SDL_FINGERDOWN, f1, 0.f, 0.f), Finger(SDL_FINGERDOWN, f2, 0.5f, 0.5f),
          Finger(SDL_FINGERMOTION, f2, 0.6f, 0.6f), Finger(SDL_FINGERUP, f2, 0.6f, 0.6f),
          Finger(SDL_FINGERUP, f1, 0.5f, 0.f)},
         {P(kDown, 0, 0), P(kUp, 100, 0)}},
        {"mouse copies of touches are ignored",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 3, 3, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Motion(4, 4, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 4, 4, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
        {"the mouse cannot take over a finger's gesture",
         {Finger(SDL_FINGERDOWN, f1, 0.f, 0.f), Down(50, 50), Motion(60, 60), Up(60, 60),
          Finger(SDL_FINGERUP, f1, 0.f, 0.f)},
         {P(kDown, 0, 0), P(kUp, 0, 0)}},
        {"after a gesture ends the other source may start one",
         {Down(1, 1), Up(1, 1), Finger(SDL_FINGERDOWN, f2, 0.5f, 0.5f)},
         {P(kDown, 2, 2), P(kUp, 2, 2), P(kDown, 100, 200)}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Feed(c.events), ::testing::ElementsAreArray(c.expected)) << c.name;
        // Each case ends with the pointer up; close any gesture a case left open.
        Feed({Up(0, 0), Finger(SDL_FINGERUP, f1, 0, 0), Finger(SDL_FINGERUP, f2, 0, 0)});
    }
}

TEST_F(EventPumpTest, InputKnowsWhetherThePointerIsDownAndWhereItLastWas) {
    Feed({Down(10, 10), Motion(20, 30)});
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vector2(40, 60));
    EXPECT_EQ(Feed({}).size(), 0u) << "a new frame starts with no events";
    // Without new events the pointer stays down: the frame clears the event list, not the held
    // state.
    EXPECT_TRUE(input.pointerDown());
    Feed({Up(25, 30)});
    EXPECT_FALSE(input.pointerDown());
    // The release also moves the pointer, from (40, 60) to (25, 30) doubled.
    EXPECT_EQ(input.pointerPosition(), Vector2(50, 60));
}

TEST_F(EventPumpTest, CloseEscapeAndQuitEventsQuitOtherKeysDoNot) {
    struct Case {
        std::string name;
        SDL_Event event;
        int quits;
    };
    const Case cases[] = {
        {"window close", WindowEvent(SDL_WINDOWEVENT_CLOSE), 1},   {"escape", Key(SDLK_ESCAPE), 1},
        {"SDL_QUIT (Ctrl+C, last window gone)", Quit(), 1},        {"space", Key(SDLK_SPACE), 0},
        {"window hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), 0},
    };
    for (const Case& c : cases) {
        // The counter belongs to the fixture and would otherwise add up over the cases.
        quits = 0;
        pump.Handle(c.event);
        EXPECT_EQ(quits, c.quits) << c.name;
    }
}

TEST_F(EventPumpTest, ReturnAndSpacePressesLastOneFrameHeldKeysRepeatingDoNotCount) {
    struct Case {
        std::string name;
        SDL_Event event;
        bool returnPressed, spacePressed;
    };
    const Case cases[] = {
        {"return", Key(SDLK_RETURN), true, false},  {"keypad enter", Key(SDLK_KP_ENTER), true, false},
        {"space", Key(SDLK_SPACE), false, true},    {"return held down", Key(SDLK_RETURN, 1), false, false},
        {"another key", Key(SDLK_a), false, false},
    };
    for (const Case& c : cases) {
        Feed({c.event});
        // gf::Key is written out because the helper function Key hides the type of that name in
        // this scope.
        EXPECT_EQ(input.WasPressed(gf::Key::Return), c.returnPressed) << c.name;
        EXPECT_EQ(input.WasPressed(gf::Key::Space), c.spacePressed) << c.name;
        // An empty frame must end the press by itself, since no key-up event is sent.
        Feed({});
        EXPECT_FALSE(input.WasPressed(gf::Key::Return) || input.WasPressed(gf::Key::Space)) << c.name;
    }
}

TEST_F(EventPumpTest, ResizeIsReportedForOneFrameInPixels) {
    Vector2Int told;
    pump.onResize = [&](Vector2Int size) { told = size; };
    // 300 x 150 window units at the fixture's scale of 2 make 600 x 300 pixels, which both Input
    // and the callback must report.
    Feed({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 150)});
    EXPECT_TRUE(input.resized());
    EXPECT_EQ(input.outputSize(), Vector2Int(600, 300));
    EXPECT_EQ(told, Vector2Int(600, 300));
    // Pointer positions follow the new size.
    EXPECT_THAT(Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)}), ::testing::ElementsAre(P(kDown, 300, 150)));
    // The Feed for the finger began another frame, so the flag from the resize is gone by now.
    EXPECT_FALSE(input.resized());
}

TEST_F(EventPumpTest, WindowEventsThatMayLoseThePictureAreReported) {
    const struct {
        const char* name;
        SDL_Event event;
        bool exposed;
    } cases[] = {
        {"exposed", WindowEvent(SDL_WINDOWEVENT_EXPOSED), true},
        {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), true},
        {"resized", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 150), true},
        {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), true},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {"pointer input", Down(10, 10), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pump for each case, so an exposure noted in an earlier case cannot affect the
        // result.
        EventPump fresh{input, nullptr};
        fresh.Handle(c.event);
        EXPECT_EQ(fresh.windowExposed(), c.exposed);
    }
}

class EventPumpEngineTest : public test::EngineFixture {};

TEST_F(EventPumpEngineTest, WithoutAQuitHandlerTheCurrentEngineIsAskedToQuit) {
    Input input;
    EventPump pump(input, nullptr);
    // The pump has no onQuit here, so Escape must reach the engine itself. It is sent on every
    // poll, and the engine must stop after the first frame, which leaves the frame count at 1
    // although 10 were requested.
    engine.pollEvents = [&] { pump.Handle(Key(SDLK_ESCAPE)); };
    engine.RunFrames(10);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace
}  // namespace gf
