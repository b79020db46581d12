// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <functional>

union SDL_Event;

namespace gf {

class Input;
class Window;

// Turns SDL events into engine input: one pointer (mouse or the first finger) in output
// pixels, Return and Space presses, quit on window close or Escape, resize notices. Game code
// never sees SDL.
class EventPump {
public:
    // `window` may be null (headless): pointer coordinates then pass through unscaled.
    EventPump(Input& input, Window* window);

    // Called on window close, Escape or SDL_QUIT; the default asks the current engine to quit.
    std::function<void()> onQuit;
    // Told the new output size in pixels.
    std::function<void(Vector2Int)> onResize;
    // Told the number (1 to 12) of a function key pressed (F3 toggles the frame-time overlay).
    std::function<void(int)> onFunctionKey;

    // Drains SDL's queue.
    void Pump();
    void Handle(const SDL_Event& event);
    // Events handled by the last Pump() (and Handle() calls since).
    int eventsHandled() const { return _eventsHandled; }
    // Whether the last Pump() (and Handle() calls since) saw the window shown, exposed or resized: its
    // picture may be gone and must be drawn whole.
    bool windowExposed() const { return _windowExposed; }
    // Sleeps until an event is queued or `timeoutMilliseconds` have passed; leaves the event queued.
    // True when one is waiting.
    bool WaitForEvent(int timeoutMilliseconds);
    // Screen-unit and pixel sizes of the view; the window's own sizes are read when there is one.
    void SetViewSize(Vector2Int size, Vector2Int pixelSize);

private:
    enum class Source { None, Mouse, Finger };

    void Quit();
    void Resized();
    Vector2 FromScreen(float x, float y) const;

    Input& _input;
    Window* _window;
    Vector2Int _pixelSize;
    Vector2 _pixelsPerUnit{1.f, 1.f};
    Source _source = Source::None;
    int64_t _finger = 0;
    int _eventsHandled = 0;
    bool _windowExposed = false;
};

}  // namespace gf
