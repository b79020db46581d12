// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <functional>

namespace gf {

class SoundSource;

// The win banner with its fanfare. Closes by itself 2.5 s after it is shown (the fanfare stops with it), or
// one frame after Skip(). (Its artwork and motion arrive with the level screens.)
class LevelCompAnim : public Component {
public:
    static constexpr int kShowMilliseconds = 2500;

    std::function<void()> onClose;
    // The fanfare now playing, stopped when the banner closes.
    SoundSource* bgSound = nullptr;

    void Show();
    void Skip();
    bool isShowing() const { return _showing; }

private:
    Task<void> CloseAfter(int milliseconds);
    void Close();

    bool _showing = false;
    bool _skip = false;
    int64_t _showTimestap = 0;
    Task<void> _closing;
};

}  // namespace gf
