// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

#include <functional>

namespace gf {

// The out-of-moves banner: holds, floats up and fades, and closes 2.0 s after it is shown.
class LevelCompFade : public Component {
public:
    static constexpr int kShowMilliseconds = 2000;

    std::function<void()> onClose;

    void Show();
    bool isShowing() const { return _showing; }

private:
    Task<void> CloseLater();

    bool _showing = false;
    Task<void> _closing;
};

}  // namespace gf
