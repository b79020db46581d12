// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// Which clock a delay counts: scaled frame time (pauses with timeScale 0) or unscaled frame time.
enum class DelayTiming { GameTime, Realtime };

}  // namespace gf
