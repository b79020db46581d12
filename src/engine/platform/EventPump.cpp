// SPDX-License-Identifier: MIT
#include "engine/platform/EventPump.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

namespace gf {
namespace {

// Drains SDL's event queue and turns it into pointer, key, resize and quit calls. Pump resets its
// per-call results and passes each queued event to Handle. Pointer positions reach Input in
// pixels: mouse coordinates are scaled by _pixelsPerUnit and finger coordinates by _pixelSize,
// both kept by SetViewSize. _source gives the pointer to one mouse or finger from press to
// release, and other presses are ignored meanwhile. Window events that can leave the picture stale
// set _windowExposed.
bool LosesPicture(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The window may be null; sizes then come from SetViewSize and from size events.
EventPump::EventPump(Input& input, Window* window) : _input(input), _window(window) {
    if (_window) SetViewSize(_window->size(), _window->pixelSize());
}

void EventPump::SetViewSize(Vector2Int size, Vector2Int pixelSize) {
    _pixelSize = pixelSize;
    // A window 400 units wide with 800 pixels gives 2. A zero size falls back to 1, which avoids
    // dividing by zero.
    _pixelsPerUnit = {size.x > 0 ? static_cast<float>(pixelSize.x) / static_cast<float>(size.x) : 1.f,
                      size.y > 0 ? static_cast<float>(pixelSize.y) / static_cast<float>(size.y) : 1.f};
}

void EventPump::Pump() {
    // Both results describe a single Pump call, so they are cleared before the first event.
    _eventsHandled = 0;
    _windowExposed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

// Returns false on a timeout and also on an SDL error, which SDL reports with the same 0.
bool EventPump::WaitForEvent(int timeoutMilliseconds) {
    // A null event peeks: the event stays queued for the next Pump().
    return SDL_WaitEventTimeout(nullptr, timeoutMilliseconds) == 1;
}

void EventPump::Quit() {
    // A set onQuit replaces the engine's own quit; with neither handler nor engine the request
    // does nothing.
    if (onQuit) {
        onQuit();
    } else if (Engine* engine = Engine::Current()) {
        engine->Quit();
    }
}

void EventPump::Resized() {
    // The size is refreshed before anyone is notified, so Input and onResize get the new pixel
    // size.
    if (_window) SetViewSize(_window->size(), _window->pixelSize());
    _input.NotifyResize(_pixelSize);
    if (onResize) onResize(_pixelSize);
}

Vector2 EventPump::FromScreen(float x, float y) const { return {x * _pixelsPerUnit.x, y * _pixelsPerUnit.y}; }

void EventPump::Handle(const SDL_Event& event) {
    // Counts every event taken from the queue, including those ignored below.
    _eventsHandled++;
    switch (event.type) {
        case SDL_QUIT:
            Quit();
            break;
        case SDL_WINDOWEVENT:
            // Accumulates, so a later harmless event in the same Pump does not clear the flag.
            _windowExposed = _windowExposed || LosesPicture(event.window.event);
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                Quit();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // With no window to ask, the pixel size is derived from the event and the current
                // ratio: at ratio 2, a 300 by 500 event gives 600 by 1000 pixels.
                if (!_window) {
                    const Vector2Int size{event.window.data1, event.window.data2};
                    SetViewSize(size, {static_cast<int32_t>(static_cast<float>(size.x) * _pixelsPerUnit.x),
                                       static_cast<int32_t>(static_cast<float>(size.y) * _pixelsPerUnit.y)});
                }
                Resized();
            }
            break;
        case SDL_KEYDOWN:
            // Tested before the repeat check, so Escape acts on auto-repeats too, while the keys
            // below act on the first press only.
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                Quit();
            } else if (event.key.repeat != 0) {
                break;
            } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                _input.PushKey(Key::Return);
            } else if (event.key.keysym.sym == SDLK_SPACE) {
                _input.PushKey(Key::Space);
            } else if (event.key.keysym.sym >= SDLK_F1 && event.key.keysym.sym <= SDLK_F12 && onFunctionKey) {
                // SDL's codes for F1 to F12 are consecutive, so the subtraction gives 1 for F1 and
                // 12 for F12.
                onFunctionKey(static_cast<int>(event.key.keysym.sym - SDLK_F1) + 1);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can synthesise mouse events from touches; dropping them keeps one touch from
            // arriving as both finger and mouse.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // A finger already holds the pointer, or the mouse does; a second Down would break the
            // Down, Move, Up sequence Input receives.
            if (_source != Source::None) break;
            _source = Source::Mouse;
            _input.PushPointer(PointerPhase::Down, FromScreen(static_cast<float>(event.button.x),
                                                              static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Movement without an accepted press is not forwarded, so Input sees no hovering.
            if (event.motion.which == SDL_TOUCH_MOUSEID || _source != Source::Mouse) break;
            _input.PushPointer(PointerPhase::Move, FromScreen(static_cast<float>(event.motion.x),
                                                              static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // A release counts only if the mouse's press was accepted, so Up never comes without
            // its Down.
            if (_source != Source::Mouse) break;
            _source = Source::None;
            _input.PushPointer(PointerPhase::Up, FromScreen(static_cast<float>(event.button.x),
                                                            static_cast<float>(event.button.y)));
            break;
        case SDL_FINGERDOWN:
            if (_source != Source::None) break;
            _source = Source::Finger;
            // Remembered so that motion and release of other fingers can be told apart from this
            // one's.
            _finger = event.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // pixel size, not by _pixelsPerUnit: 0.5 across 800 pixels is 400.
            _input.PushPointer(PointerPhase::Down, {event.tfinger.x * static_cast<float>(_pixelSize.x),
                                                    event.tfinger.y * static_cast<float>(_pixelSize.y)});
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (_source != Source::Finger || event.tfinger.fingerId != _finger) break;
            const bool up = event.type == SDL_FINGERUP;
            // Frees the pointer for the next press of either kind. Other fingers already down do
            // not take over; they need a new press.
            if (up) _source = Source::None;
            _input.PushPointer(up ? PointerPhase::Up : PointerPhase::Move,
                               {event.tfinger.x * static_cast<float>(_pixelSize.x),
                                event.tfinger.y * static_cast<float>(_pixelSize.y)});
            break;
        }
        default:
            break;
    }
}

}  // namespace gf
