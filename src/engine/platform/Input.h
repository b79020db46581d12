// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/PointerEvent.h"

#include <algorithm>
#include <vector>

namespace gf {

// The keys game code reads (Escape and the function keys stay with the event pump).
enum class Key { Return, Space };

// The input of the current frame, as game code reads it. The event pump fills it at the start
// of each frame; tests inject pointer events the same way.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The newest live input, or null.
    static Input* Current() { return _current; }

    // This frame's pointer events in the order they happened.
    const PointerEvents& pointerEvents() const { return _events; }
    bool pointerDown() const { return _down; }
    // Last known pointer position (stays after the pointer goes up).
    Vector2 pointerPosition() const { return _position; }
    // The output changed size this frame.
    bool resized() const { return _resized; }
    Vector2Int outputSize() const { return _outputSize; }
    // A key went down this frame (held keys repeating do not count).
    bool WasPressed(Key key) const { return std::find(_keys.begin(), _keys.end(), key) != _keys.end(); }

    // Forgets the last frame's events.
    void BeginFrame();
    void PushPointer(PointerPhase phase, Vector2 position);
    void NotifyResize(Vector2Int outputSize);
    void PushKey(Key key) { _keys.push_back(key); }

private:
    static inline Input* _current = nullptr;
    Input* _previous = nullptr;

    PointerEvents _events;
    std::vector<Key> _keys;
    Vector2 _position;
    Vector2Int _outputSize;
    bool _down = false;
    bool _resized = false;
};

}  // namespace gf
