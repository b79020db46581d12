// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

// How a tween repeats: from the start again, back and forth, or adding its change on every loop.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Which clock advances a tween: the frame (scaled), the frame unscaled, or the 0.02 s fixed step.
enum class UpdateMode : uint8_t { Frame, UnscaledFrame, Fixed };

// How a rotate tween reaches its angle: the shortest way round, or the full difference (may exceed 360).
enum class RotateMode : uint8_t { Shortest, Full };

}  // namespace gf
