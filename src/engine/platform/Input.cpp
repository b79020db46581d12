// SPDX-License-Identifier: MIT
#include "engine/platform/Input.h"

namespace gf {

Input::Input() : _previous(_current) { _current = this; }

Input::~Input() {
    if (_current == this) _current = _previous;
}

void Input::BeginFrame() {
    _events.clear();
    _keys.clear();
    _resized = false;
}

void Input::PushPointer(PointerPhase phase, Vector2 position) {
    // A move or up without a down (pointer entering from outside) means nothing to the game.
    if (phase != PointerPhase::Down && !_down) {
        _position = position;
        return;
    }
    _events.push_back({phase, position});
    _position = position;
    _down = phase != PointerPhase::Up;
}

void Input::NotifyResize(Vector2Int outputSize) {
    _outputSize = outputSize;
    _resized = true;
}

}  // namespace gf
