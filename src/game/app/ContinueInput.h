// SPDX-License-Identifier: MIT
#pragma once

#include "engine/platform/Input.h"

#include <algorithm>

namespace gf {

// The player asked to go on this frame: a tap ended, or Return or Space went down.
inline bool ContinueAsked() {
    const Input* input = Input::Current();
    if (!input) return false;
    const PointerEvents& events = input->pointerEvents();
    return input->WasPressed(Key::Return) || input->WasPressed(Key::Space) ||
           std::any_of(events.begin(), events.end(),
                       [](const PointerEvent& e) { return e.phase == PointerPhase::Up; });
}

}  // namespace gf
